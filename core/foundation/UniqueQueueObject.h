#pragma once
#include "core/foundation/UniqueQueueBase.h"

namespace Orvel::Core {

// A unique queue that can be enumerated: enumerating it walks its candidates (data).
template <class T>
class UniqueQueueObject : public UniqueQueueBase<T> {
public:
    auto begin() const { return this->data.begin(); }
    auto end() const { return this->data.end(); }
};

}  // namespace Orvel::Core
