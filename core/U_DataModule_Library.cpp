#include "core/U_DataModule_Library.h"

#include "core/U_ConfiguracaoInstalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"

TDataModule_Library* DataModule_Library = nullptr;

data::Database& Data_Base() {
    if (!DataModule_Library)
        throw rtl::EDatabaseError(QStringLiteral("Data_Base: o módulo de dados não foi criado"));
    return DataModule_Library->Database1;
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > Languages.size() || language == activeLanguage_) return;
    activeLanguage_ = language;
    if (OnLanguageChanged) OnLanguageChanged(language);
}

void TcxLocalizer::LoadFromFile(const QString& fileName) {
    languages_.clear();
    texts_.clear();
    const rtl::TMemIniFile ini(fileName);
    languages_ = ini.ReadSections();
    for (const QString& language : languages_) {
        QHash<QString, QString>& texts = texts_[language.toUpper()];
        for (const QString& id : ini.ReadSection(language))
            texts.insert(id.toUpper(), ini.ReadString(language, id, QString()));
    }
}

QString TcxLocalizer::Translate(const QString& id, const QString& builtIn) const {
    if (!active_ || languageIndex_ < 0 || languageIndex_ >= languages_.size()) return builtIn;
    const QHash<QString, QString>& texts = texts_.value(languages_.at(languageIndex_).toUpper());
    const auto it = texts.constFind(id.toUpper());
    return it == texts.constEnd() ? builtIn : *it;
}

TDataModule_Library::TDataModule_Library(ui::Component* owner, const QString& hostFolder)
    : ui::Component(owner, QStringLiteral("DataModule_Library")),
      Database1(QStringLiteral("Database1")),
      hostFolder_(hostFolder) {
    Database1.SetDatabaseName(QStringLiteral("Data_Base"));
    Database1.SetDriverName(QStringLiteral("ORACLE"));
    Database1.SetLoginPrompt(false);
    Database1.AfterConnect = [this](data::Database& db) { Database1AfterConnect(db); };

    Main_StyleRepository.Default = ui::GridStyles::WindowsStandard();
    Main_StyleRepository.Default2 = ui::GridStyles::WindowsStandard();

    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    Database1.Close();
}

// The folder given, else the host program's folder (CORVANA_HOST_DIR when set).
static QString hostFolderOr(const QString& folder) {
    if (!folder.isEmpty()) return folder;
    return PastaProgramaHost();
}

void TDataModule_Library::DataModuleCreate() {
    const QString file = QDir(hostFolderOr(hostFolder_)).filePath(QStringLiteral("traducaodevexpress.ini"));
    // Without the file the grids keep their built-in texts.
    if (!QFileInfo::exists(file)) return;
    cxLocalizer.LoadFromFile(file);
    // The second language of the file; a file of one language has only the first.
    cxLocalizer.SetLanguageIndex(cxLocalizer.Languages().size() > 1 ? 1 : 0);
    cxLocalizer.SetActive(true);
}

QString TDataModule_Library::RolePassword(const QString& hostFolder) {
    const QString fromEnv = qEnvironmentVariable("CORVANA_ROLE_PASSWORD");
    if (!fromEnv.isEmpty()) return fromEnv;
    QString config = qEnvironmentVariable("CORVANA_HOST_CONFIG");
    if (config.isEmpty()) config = QDir(hostFolderOr(hostFolder)).filePath(QStringLiteral("corvana.ini"));
    if (!QFileInfo::exists(config)) return QString();
    const rtl::TMemIniFile ini(config);
    return ini.ReadString(QStringLiteral("Database"), QStringLiteral("RolePassword"), QString());
}

void TDataModule_Library::Database1AfterConnect(data::Database& sender) {
    // The password cannot be bound in SET ROLE: only a plain word of letters and digits goes into the
    // statement, and it is never shown in a message.
    const QString password = RolePassword(hostFolder_);
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z0-9]+$"));
    if (password.isEmpty())
        throw rtl::EDatabaseError(QStringLiteral("Senha do papel VELDA_USER não configurada na instalação."));
    if (!plainWord.match(password).hasMatch())
        throw rtl::EDatabaseError(
            QStringLiteral("Senha do papel VELDA_USER configurada com caracteres inválidos."));

    auto Q = std::make_unique<data::Query>(&sender);
    Q->SQL().Add(QStringLiteral("SET ROLE VELDA_USER IDENTIFIED BY ") + password);
    Q->ExecSQL();

    Q->SQL().Clear();
    Q->SQL().Add(QStringLiteral("BEGIN VELDA.SET_NLS_PARAMETERS; END;"));
    Q->ExecSQL();

    bool ok = false;
    double empresa = sender.Params().Values(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok) empresa = 1;
    SetEmpresa(empresa);
}

void TDataModule_Library::SetEmpresa(double empresa) {
    auto Q = std::make_unique<data::Query>(&Database1);
    Q->SQL().Add(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(:empresa); END;"));
    Q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    Q->ExecSQL();
}
