#pragma once
// The demo's UI on one canvas: a money counter and a level bar at the top,
// a settings button, and a bottom panel with a label, a button and a hand.
class PanelGroup;
class Scene;

// Returns the group of the whole canvas, to fade it in.
PanelGroup& BuildDemoHud(Scene& scene);
