/*
 * Holds the process-wide tables of routines, table triggers and row hooks, reached through three
 * singletons that share one store and one mutex. Names are trimmed and upper-cased as they are
 * added, so a lookup does not depend on the case used at registration. A routine is handed out as
 * a pointer into the store, while triggers and hooks are handed out as copies.
 */
#include <map>
#include <mutex>

#include "platform/hostdb/Numbering.h"
#include "platform/hostdb/Routines.h"
#include "platform/rtl/Exceptions.h"

namespace hostdb {

namespace {

// std::map keeps the addresses find() hands out valid while later libraries add their routines.
struct Store {
    std::mutex mutex;
    std::map<QString, Routine> routines;
    std::map<QString, std::vector<TableTrigger>> triggers;
    std::map<QString, std::vector<RowHook>> rowHooks;
};

// Built on the first call, so static registrars in other source files can add to it whatever order
// the statics are initialised in.
Store& store() {
    static Store s;
    return s;
}

}  // namespace

RoutineRegistry& RoutineRegistry::instance() {
    static RoutineRegistry registry;
    return registry;
}

void RoutineRegistry::add(Routine routine) {
    routine.name = routine.name.trimmed().toUpper();
    for (RoutineParam& p : routine.params) p.name = p.name.toUpper();
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // A second routine of the same name replaces the first at the same address, so a pointer
    // already handed out then shows the new one.
    s.routines[routine.name] = std::move(routine);
}

const Routine* RoutineRegistry::find(const QString& dottedName) const {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.routines.find(dottedName.trimmed().toUpper());
    return it == s.routines.end() ? nullptr : &it->second;
}

// Takes the registry lock anew for each call it finds, so it must not be entered with that
// non-recursive mutex held.
bool callsNumberingRoutine(const QString& sql) {
    // The translator calls every routine as ORA_CALL('NAME', ...), NAME perhaps with its "@LINK".
    static const QString call = QStringLiteral("ORA_CALL('");
    for (qsizetype at = sql.indexOf(call); at >= 0; at = sql.indexOf(call, at + call.size())) {
        const qsizetype from = at + call.size();
        const qsizetype end = sql.indexOf(u'\'', from);
        if (end < 0) break;
        // In "SELECT ORA_CALL('P.NEXT@L', 1)" the name runs from 17 to 25, and cutting at "@"
        // leaves P.NEXT to look up.
        const Routine* r = RoutineRegistry::instance().find(sql.mid(from, end - from).section(u'@', 0, 0));
        if (r && r->drawsNumber) return true;
    }
    return false;
}

std::vector<QString> RoutineRegistry::names() const {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    std::vector<QString> out;
    out.reserve(s.routines.size());
    for (const auto& [name, r] : s.routines) out.push_back(name);
    return out;
}

TriggerRegistry& TriggerRegistry::instance() {
    static TriggerRegistry registry;
    return registry;
}

void TriggerRegistry::add(const QString& table, TableTrigger trigger) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Unlike routines, triggers accumulate: the same one added twice is kept twice, in order of
    // registration.
    s.triggers[table.trimmed().toUpper()].push_back(std::move(trigger));
}

std::vector<TableTrigger> TriggerRegistry::find(const QString& table) const {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.triggers.find(table.toUpper());
    return it == s.triggers.end() ? std::vector<TableTrigger>() : it->second;
}

// Lookups never insert an entry, so this stays true until the first add.
bool TriggerRegistry::empty() const {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.triggers.empty();
}

RowHookRegistry& RowHookRegistry::instance() {
    static RowHookRegistry registry;
    return registry;
}

void RowHookRegistry::add(const QString& table, const QString& keyColumn, const QString& routine, bool onDelete) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const QString t = table.trimmed().toUpper();
    // The routine is kept by name and not checked here, so it may be registered after the hook.
    s.rowHooks[t].push_back(RowHook{t, keyColumn.trimmed().toUpper(), routine.trimmed().toUpper(), onDelete});
}

std::vector<RowHook> RowHookRegistry::find(const QString& table) const {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.rowHooks.find(table.trimmed().toUpper());
    return it == s.rowHooks.end() ? std::vector<RowHook>() : it->second;
}

// Accepts either sign: -20001 and 20001 both give "ORA-20001: ...", and 942 is padded to
// ORA-00942. The text goes in last, so a "%1" inside it stays as written.
void RaiseApplicationError(int code, const QString& text) {
    const int oraCode = code < 0 ? -code : code;
    throw rtl::EDBEngineError(oraCode,
                              QStringLiteral("ORA-%1: %2").arg(oraCode, 5, 10, QLatin1Char('0')).arg(text));
}

}  // namespace hostdb
