#pragma once
// What every droppable object of drop kind T answers and is told.
#include "core/items/DropData.h"

namespace Orvel::Core {

template <class T>
class DropTarget;

template <class T>
class IDropable {
public:
    virtual ~IDropable() = default;
    // The drop kind value of this object.
    virtual T type() const = 0;
    // Whether the nearest overlapping figure may take it when nothing under the finger does.
    virtual bool checkCharacters() const = 0;
    // The object's own veto on a candidate, asked during the search.
    virtual bool AllowDrop(DropTarget<T>& target) = 0;
    // Told by the target once it has taken the object.
    virtual void DroppedInTarget(DropTarget<T>& target, const DropData& data) = 0;
};

}  // namespace Orvel::Core
