#pragma once
// The game screen's panels beyond the money counter, level header and start
// screen: the shop at the bottom (merge, add-coin and income buttons, in
// that list order), the tap-to-speed hint, the discovery card with its
// continue button and its money images, and the tutorial's hand, text and
// blocker.
class GameData;
class InfoUI;
class Object;
class RectTransform;
class Scene;
class TemplateLibrary;
class TutorialUI;
class UpgradeUI;

// The shop panel on its tray, hidden until the director fades it in; `layer`
// is a safe layer (SafeLayer) of the canvas, as for the other builders here.
UpgradeUI& BuildShop(Scene& scene, Object& layer, GameData& data);
// The hint and the discovery card; the money images fly to `moneyTarget`.
InfoUI& BuildInfo(Scene& scene, Object& layer, const GameData& data, RectTransform& moneyTarget);
// The tutorial's blocker: covers over the shop buttons the tutorial locks,
// each a child of its button. The board is left uncovered, so a tap on it
// reaches the start screen and speeds the board up.
Object& BuildTutorialBlocker(Scene& scene, Object& canvas, const UpgradeUI& shop);
// The tutorial's text and the hand that points at the shop's first three buttons.
TutorialUI& BuildTutorial(Scene& scene, Object& layer, UpgradeUI& shop, Object& blocker);

// Registers the discovery prize's money image.
void RegisterHudTemplates(TemplateLibrary& templates);
