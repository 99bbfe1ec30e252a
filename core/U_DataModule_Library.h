#pragma once
// The library's one data module: the session every query names (`Data_Base`), the language
// dispatcher the translated screens follow, the grid localizer and the shared grid style sheets.
//
//     DataModule_Library = new TDataModule_Library();      // at load
//     Data_Base().SetHandle(hostConnection);                 // DBSync: the host's session
//     data::Query Q(&Data_Base(), "Q_Pedido");
//     ...
//     delete DataModule_Library; DataModule_Library = nullptr;  // LibExit
//
// When the session connects by itself (Open from its parameters, never when it adopts the host's
// handle) the after-connect handler enables the role, sets the national-language parameters and
// makes the company of the parameter "DEFAULT COMPANY" current. The role password is an installation
// setting (see RolePassword), never part of the code.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/data/Database.h"
#include "platform/ui/Component.h"
#include "platform/ui/GridCore.h"

// The language dispatcher: Portuguese (1), Spanish (2), English (3).
class TsiLangDispatcher {
  public:
    QStringList Languages{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    int ActiveLanguage() const { return activeLanguage_; }
    // Languages outside 1..3 are ignored.
    void SetActiveLanguage(int language);
    // Called after the active language changed (the translated screens re-read their texts).
    std::function<void(int)> OnLanguageChanged;

  private:
    int activeLanguage_ = 1;
};

// The grid components' texts in the installation's language, loaded from an INI file: each section
// is one language (in file order), each key a built-in text's identifier.
class TcxLocalizer {
  public:
    void LoadFromFile(const QString& fileName);
    QStringList Languages() const { return languages_; }
    int LanguageIndex() const { return languageIndex_; }
    void SetLanguageIndex(int index) { languageIndex_ = index; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    // The text of an identifier in the selected language; the built-in text while inactive or
    // when the language has none.
    QString Translate(const QString& id, const QString& builtIn) const;

  private:
    QStringList languages_;
    QHash<QString, QHash<QString, QString>> texts_;  // language -> identifier (upper case) -> text
    int languageIndex_ = 0;
    bool active_ = false;
};

// The shared grid styles: the two "Windows Standard" sheets.
struct TcxStyleRepository {
    ui::GridStyles Default;   // table views
    ui::GridStyles Default2;  // banded table views
};

class TDataModule_Library : public ui::Component {
    Q_OBJECT
  public:
    // The folder of the host program is where "traducaodevexpress.ini" is looked for; empty means the
    // running program's folder.
    explicit TDataModule_Library(ui::Component* owner = nullptr, const QString& hostFolder = QString());
    ~TDataModule_Library() override;

    QString ClassName() const override { return QStringLiteral("TDataModule_Library"); }

    TsiLangDispatcher siLangDispatcher_Main;
    data::Database Database1;
    TcxLocalizer cxLocalizer;
    TcxStyleRepository Main_StyleRepository;

    void Database1AfterConnect(data::Database& sender);
    void DataModuleCreate();
    void SetEmpresa(double empresa);

    // The role password of the installation: the environment variable CORVANA_ROLE_PASSWORD, else the
    // key "RolePassword" of section [Database] of the host's configuration file (CORVANA_HOST_CONFIG,
    // else "corvana.ini" beside the host program). Empty when not configured.
    static QString RolePassword(const QString& hostFolder = QString());

  private:
    QString hostFolder_;
};

extern TDataModule_Library* DataModule_Library;

// The session every query of the library names. Raises EDatabaseError when the data module does not
// exist.
data::Database& Data_Base();
