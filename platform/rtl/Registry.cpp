/*
 * Keeps a registry-like tree of keys and values in one ini file, where the root name and key path
 * joined by backslashes name a section and the values are its entries. Operations build a fresh
 * store from the file path, and those that change it finish with Save; between calls, the methods
 * rely only on root_ and current_. OpenKey comes first: without an open key, writes throw, while
 * string reads and name lists come back empty.
 */
#include "platform/rtl/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/rtl/IniFiles.h"

namespace rtl {

namespace {

QString RootName(HKEY root) {
    switch (root) {
        case HKEY::HKEY_CLASSES_ROOT:
            return QStringLiteral("HKEY_CLASSES_ROOT");
        case HKEY::HKEY_LOCAL_MACHINE:
            return QStringLiteral("HKEY_LOCAL_MACHINE");
        case HKEY::HKEY_USERS:
            return QStringLiteral("HKEY_USERS");
        case HKEY::HKEY_CURRENT_CONFIG:
            return QStringLiteral("HKEY_CURRENT_CONFIG");
        // Any root not listed above is filed under the current user.
        default:
            return QStringLiteral("HKEY_CURRENT_USER");
    }
}

// Brings key paths to one form, so "/Software/App/" and "Software\App" lead to the same section.
QString CleanKey(const QString& key) {
    QString k = key;
    k.replace(u'/', u'\\');
    while (k.startsWith(u'\\')) k.remove(0, 1);
    while (k.endsWith(u'\\')) k.chop(1);
    return k;
}

TMemIniFile Store() {
    return TMemIniFile(TRegistry::StoreFile());
}

// Keys live as sections; a key exists when it or a key below it has a section.
bool HasKey(const TMemIniFile& store, const QString& section) {
    // The backslash added before the prefix test keeps "Soft" from being found through "Software".
    // Case is ignored.
    for (const QString& s : store.ReadSections())
        if (s.compare(section, Qt::CaseInsensitive) == 0 ||
            s.startsWith(section + u'\\', Qt::CaseInsensitive))
            return true;
    return false;
}

void Save(TMemIniFile& store) {
    // The folder may not exist on the first write, so it is created before the file.
    QDir().mkpath(QFileInfo(store.FileName()).absolutePath());
    store.UpdateFile();
}

}  // namespace

QString TRegistry::StoreFile() {
    const QString fromEnv = qEnvironmentVariable("CORVANA_REGISTRY_FILE");
    // The environment variable, when set and not empty, replaces the default location for all
    // operations.
    if (!fromEnv.isEmpty()) return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvana/registry.ini");
}

QString TRegistry::Section(const QString& key) const {
    const QString k = CleanKey(key);
    return k.isEmpty() ? RootName(root_) : RootName(root_) + u'\\' + k;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    // A relative key (no leading "\") opens below the open one.
    const QString path =
        (key.startsWith(u'\\') || current_.isEmpty()) ? CleanKey(key) : current_ + u'\\' + CleanKey(key);
    TMemIniFile store = Store();
    const QString section = Section(path);
    if (!HasKey(store, section)) {
        if (!canCreate) return false;
        // An empty section marks the key.
        store.WriteString(section, QStringLiteral("@"), QString());
        store.DeleteKey(section, QStringLiteral("@"));
        Save(store);
    }
    // Reached only on success, so a failed open leaves the earlier key open.
    current_ = path;
    return true;
}

bool TRegistry::KeyExists(const QString& key) const {
    return HasKey(Store(), Section(key));
}

void TRegistry::RequireOpenKey() const {
    if (current_.isEmpty()) throw ERegistryException(QStringLiteral("Nenhuma chave aberta"));
}

bool TRegistry::ValueExists(const QString& name) const {
    return !current_.isEmpty() && Store().ValueExists(Section(current_), name);
}

QString TRegistry::ReadString(const QString& name) const {
    if (current_.isEmpty()) return QString();
    return Store().ReadString(Section(current_), name, QString());
}

int TRegistry::ReadInteger(const QString& name) const {
    bool ok = false;
    const int v = ReadString(name).toInt(&ok);
    // A missing value and one that is not a whole number end in the same exception; there is no
    // default.
    if (!ValueExists(name) || !ok)
        throw ERegistryException(QStringLiteral("Tipo de dado inválido para '%1'").arg(name));
    return v;
}

bool TRegistry::ReadBool(const QString& name) const {
    // Any number but 0 is true; text such as "true" throws in ReadInteger.
    return ReadInteger(name) != 0;
}

void TRegistry::WriteString(const QString& name, const QString& value) {
    RequireOpenKey();
    TMemIniFile store = Store();
    store.WriteString(Section(current_), name, value);
    Save(store);
}

void TRegistry::WriteInteger(const QString& name, int value) {
    WriteString(name, QString::number(value));
}

void TRegistry::WriteBool(const QString& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

bool TRegistry::DeleteValue(const QString& name) {
    // Also false when no key is open, so nothing is ever deleted from the root's own section.
    if (!ValueExists(name)) return false;
    TMemIniFile store = Store();
    store.DeleteKey(Section(current_), name);
    Save(store);
    return true;
}

QStringList TRegistry::GetValueNames() const {
    if (current_.isEmpty()) return {};
    return Store().ReadSection(Section(current_));
}

}  // namespace rtl
