#pragma once
// What the page tells a test about the running game, as one JSON object:
//     {"scene": <build index>, "gameFrames": <frames run in the game scene>,
//      "controls": {"income": [x, y, w, h], "addcoin": ..., "merge": ..., "settings": ...},
//      "labels": {"money": "<money counter>", "income": "<income per second>",
//                 "incomeLevel": "<the income button's level>",
//                 "saveNotice": "<the notice that saves are refused>"}}
// Control rectangles are in CSS pixels of the page from the canvas's
// top-left; a control the current scene lacks is null, and so is a label,
// except the save notice: "" whenever it is not shown.
#include <string>

class Engine;
class WebCanvas;

std::string GameStatusJson(Engine& engine, const WebCanvas& canvas, long long gameFrames);
