#pragma once
// The per-user registry the screens keep small preferences in (key
// "Software\Corvana\preferencias\NotaEntradaImportacaoXML", values "caminho" and "caminhoBackup").
// Here it is an INI file of the user: $CORVANA_REGISTRY_FILE when set (tests point it at a file of
// their own), else "Corvana/registry.ini" in the user's configuration folder. One section per key.
//
//   rtl::TRegistry reg;  // HKEY_CURRENT_USER
//   if (reg.OpenKey("Software\\Corvana\\preferencias\\NotaEntradaImportacaoXML", true))
//       reg.WriteString("caminho", pasta);

#include <QString>
#include <QStringList>

#include "platform/rtl/Exceptions.h"

namespace rtl {

enum class HKEY { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG };

class ERegistryException : public Exception {
  public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ERegistryException"); }
};

class TRegistry {
  public:
    TRegistry() = default;

    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root) { root_ = root; }

    // Opens a key (from the root; a leading "\" is allowed); false when it does not exist and
    // canCreate is false.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key) { return OpenKey(key, false); }
    void CloseKey() { current_.clear(); }
    bool KeyExists(const QString& key) const;
    const QString& CurrentPath() const { return current_; }

    bool ValueExists(const QString& name) const;
    // A missing value reads as "" (ReadString) or raises ERegistryException "Invalid data type for '<name>'"
    // (ReadInteger, ReadBool), as the original does.
    QString ReadString(const QString& name) const;
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const;
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    bool DeleteValue(const QString& name);
    QStringList GetValueNames() const;

    // The file the registry lives in.
    static QString StoreFile();

  private:
    QString Section(const QString& key) const;
    void RequireOpenKey() const;

    HKEY root_ = HKEY::HKEY_CURRENT_USER;
    QString current_;  // the open key, without leading or trailing "\"
};

}  // namespace rtl
