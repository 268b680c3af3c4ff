#include "shop_ui/SaveNoticeUI.h"

#include <string>

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"

// A store that can never save (a read-only folder) says so before the first save.
void SaveNoticeUI::OnBeforeFirstFrame() { Show(engine().store().saveFault()); }

void SaveNoticeUI::OnFrame() {
    const SaveFault fault = engine().store().saveFault();
    if (fault != _shown) Show(fault);
}

void SaveNoticeUI::Show(SaveFault fault) {
    _shown = fault;
    Referenced(text, "SaveNoticeUI", "text").text = std::string(SaveFaultNotice(fault));
    Referenced(notice, "SaveNoticeUI", "notice").SetActive(fault != SaveFault::None);
}
