#pragma once
// Unique queues as component fields in data: the candidates as a list, ["a", "b", "c"], or an object
// that also sets the refill, {"data": ["a", "b"], "autoRefill": false}. The draw state (the queue
// and the last drawn) is never stored; a copy starts with an empty queue, as a fresh one does.
#include <type_traits>
#include <vector>

#include "core/foundation/UniqueQueueBase.h"
#include "platform/data/FieldCodec.h"

namespace Orvel {
namespace detail {

template <class Q, class = void>
struct IsUniqueQueue : std::false_type {};
template <class Q>
struct IsUniqueQueue<Q, std::void_t<typename Q::value_type>>
    : std::bool_constant<std::is_base_of_v<Core::UniqueQueueBase<typename Q::value_type>, Q>> {};

}  // namespace detail

template <class Q>
struct FieldCodec<Q, std::enable_if_t<detail::IsUniqueQueue<Q>::value>> {
    using Item = typename Q::value_type;
    using Items = std::vector<Item>;
    static constexpr FieldKind kKind = FieldKind::List;

    static bool Read(const Json& j, Q& out, FieldReader& r) {
        if (j.is_array()) return FieldCodec<Items>::Read(j, out.data, r);
        if (!j.is_object()) {
            r.Error(std::string("expected a list of candidates or {\"data\": [...]}, got ") + JsonTypeName(j));
            return false;
        }
        if (auto refill = j.find("autoRefill"); refill != j.end()) {
            if (!refill->is_boolean()) {
                r.Error(std::string("expected a bool for autoRefill, got ") + JsonTypeName(*refill));
                return false;
            }
            out.autoRefill = refill->template get<bool>();
        }
        if (auto data = j.find("data"); data != j.end()) return FieldCodec<Items>::Read(*data, out.data, r);
        return true;
    }
    static Json Write(const Q& v) {
        Json items = FieldCodec<Items>::Write(v.data);
        if (v.autoRefill) return items;
        return Json{{"data", items}, {"autoRefill", false}};
    }
    static void Copy(const Q& s, Q& d, FieldCopier& c) {
        FieldCodec<Items>::Copy(s.data, d.data, c);
        d.autoRefill = s.autoRefill;
    }
};

}  // namespace Orvel
