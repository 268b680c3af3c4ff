#pragma once
// The small notice that progress is not being saved ("Progress can't be
// saved: disk full" and the like), shown while the store refuses saves and
// hidden again once a save is kept. It follows the store's state, not each
// save: it appears once when saving starts failing, changes its text only
// when the cause does, and never takes a touch.
#include "platform/scene/Component.h"
#include "platform/store/SaveFault.h"

class Label;
class Object;

class SaveNoticeUI : public Component {
public:
    Object* notice = nullptr;  // scene: what shows and hides (not this object, which keeps watching)
    Label* text = nullptr;     // scene: under `notice`

    void OnBeforeFirstFrame() override;
    void OnFrame() override;

private:
    void Show(SaveFault fault);

    SaveFault _shown = SaveFault::None;
};
