#pragma once
// A component's handler on a selectable content's select changes, taken off again when the
// component goes; the handler reaches the component through a checked reference.
#include "core/input/SelectableContent.h"
#include "platform/scene/Ref.h"

namespace Orvel::Core {

class SelectChangeLink {
public:
    template <class C>
    void Bind(SelectableContent* content, C& owner, void (C::*handler)(bool)) {
        Unbind();
        if (!content) return;
        content_ = Ref<SelectableContent>(content);
        handle_ = content->onSelectChange.Add([ref = Ref<C>(&owner), handler](bool isSelected) {
            if (C* c = ref.Get()) (c->*handler)(isSelected);
        });
    }
    void Unbind() {
        if (SelectableContent* c = content_.Get()) c->onSelectChange.Remove(handle_);
        content_ = nullptr;
    }
    SelectableContent* Content() const { return content_.Get(); }

private:
    Ref<SelectableContent> content_;
    CallbackList<bool>::Handle handle_ = -1;
};

}  // namespace Orvel::Core
