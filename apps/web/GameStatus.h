#pragma once
// What the page tells a test about the running game, as one JSON object:
//     {"scene": <build index>, "gameFrames": <frames run in the game scene>,
//      "clock": {"game": <game seconds>, "real": <real seconds>},
//      "controls": {"income": [x, y, w, h], "addcoin": ..., "merge": ..., "settings": ...,
//                   "admin": <the settings panel's administrator button>,
//                   "levelField": <the administrator panel's level field>},
//      "labels": {"money": "<money counter>", "income": "<income per second>",
//                 "incomeLevel": "<the income button's level>",
//                 "saveNotice": "<the notice that saves are refused>",
//                 "levelField": "<the level field's text>"},
//      "focusedField": "<the name of the text field that has the focus>" | null,
//      "sound": {"output": "none" | "starting" | "worklet" | "script-processor",
//                "framesMixed": <stereo frames of the mix rendered>}}
// Control rectangles are in CSS pixels of the page from the canvas's
// top-left; a control the current scene lacks is null, and so is a label,
// except the save notice: "" whenever it is not shown. The administrator
// button and the level field are null while they are not shown, and so is
// the level field's text.
#include <string>

class Engine;
class WebAudioDevice;
class WebCanvas;

// `sound` may be null: no sound device was made.
std::string GameStatusJson(Engine& engine, const WebCanvas& canvas, const WebAudioDevice* sound, long long gameFrames);
