#pragma once
// Small helpers for writing the stand-ins of the stored packages: each package file builds its routines
// and registers them when the library loads, through a static RoutineRegistrar.

#include <initializer_list>

#include "platform/hostdb/Numbering.h"
#include "platform/hostdb/Routines.h"

namespace hostdb::routines {

inline RoutineParam in(const char* name) {
    return RoutineParam{QString::fromLatin1(name), ParamMode::In, false, {}};
}
inline RoutineParam inDefault(const char* name, const QVariant& value) {
    return RoutineParam{QString::fromLatin1(name), ParamMode::In, true, value};
}
inline RoutineParam out(const char* name) {
    return RoutineParam{QString::fromLatin1(name), ParamMode::Out, false, {}};
}

inline Routine function(const char* name, std::vector<RoutineParam> params,
                        std::function<QVariant(Connection&, RoutineArgs&)> body) {
    return Routine{QString::fromLatin1(name), true, std::move(params), std::move(body)};
}

inline Routine procedure(const char* name, std::vector<RoutineParam> params,
                         std::function<void(Connection&, RoutineArgs&)> body) {
    return Routine{QString::fromLatin1(name), false, std::move(params),
                   [body = std::move(body)](Connection& c, RoutineArgs& a) {
                       body(c, a);
                       return QVariant();
                   }};
}

// A function that hands out a number from a counter: its body reads and advances the counter under the
// installation's write lock, as one step of its own outside a transaction (drawNumber, Numbering.h).
inline Routine numbering(Routine r) {
    r.drawsNumber = true;
    r.body = [body = std::move(r.body)](Connection& c, RoutineArgs& a) {
        return drawNumber(c, [&] { return body(c, a); });
    };
    return r;
}

struct RoutineRegistrar {
    RoutineRegistrar(std::initializer_list<Routine> routines) {
        for (const Routine& r : routines) RoutineRegistry::instance().add(r);
    }
};

}  // namespace hostdb::routines
