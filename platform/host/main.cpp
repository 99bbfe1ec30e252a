// corvana-host: the host program. Opens (or creates, with the demo data) the database, writes the
// session rows, loads a plug-in, hands it the session (DBSync), opens one of its screens and releases
// it (LibExit) before unloading it.
//
//   corvana-host --db demo.db --plugin ModFaturamento --call executa_faturamento --modal
//   corvana-host --db demo.db --screenshot tela.png        (renders the screen to PNG and closes it)
//   corvana-host --db demo.db --call ex_impressao_nota_saida_avulsa_servico_Vindema --notas 501,502
//                --print-to saida                           (prints stand-alone service notes)
//   corvana-host --db demo.db --call ex_ImpressaoNotaAvulsaPedralva --notas 22201,22202
//                --print-to saida                           (prints stand-alone notes)
//   corvana-host --db demo.db --call ex_impressao_nota_devolucao_lorvane --devolucoes 7001,7002
//                [--propriedade N] [--devolucao-atual N] --print-to saida   (prints customer-return notes)
//   corvana-host --db demo.db --plugin ModNotasFiscais --certificado [--avulso] [--romaneio N]
//                [--imprime] [--print-to saida]            (the certificate screen; --imprime prints it)
//   corvana-host --db demo.db --menu pedidos [--modal]   (an entry of the host's menu, MenuHost.h)
//   corvana-host --db demo.db --menu notas-faturadas --romaneio 6101
//
// Without a display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) the host renders the screen it opens
// to a PNG file beside the database, named after the screen (and its company, when not the first),
// prints its path and closes it, as --screenshot does. Every run prints the paths of the jobs it wrote
// into the print output folder.

#include <dlfcn.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/data/Database.h"
#include "platform/host/DemoSettings.h"
#include "platform/host/MenuHost.h"
#include "platform/host/PluginAbi.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/host/forms/U_CertificadoInspecaoAvulsa.h"
#include "platform/host/forms/U_Nota_Avulsa.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/rtl/Relogio.h"

namespace {

// The plug-ins the host knows and the screen entry points each offers; nothing else is ever looked up,
// so no option can make the host call an export of another shape.
const std::map<QString, QStringList>& Plugins() {
    static const std::map<QString, QStringList> plugins = {
        {QStringLiteral("ModFaturamento"),
         {QStringLiteral("executa_faturamento"), QStringLiteral("ex_nota_avulsa")}},
        {QStringLiteral("ModNotasFiscais"), {QStringLiteral("Ex_F_NotasFiscais")}},
    };
    return plugins;
}

// The print entry points of stand-alone service notes each plug-in offers, called with the notes of
// --notas on the host's own hidden stand-alone-note screen and a printer of the host.
const std::map<QString, QStringList>& PrintExports() {
    static const std::map<QString, QStringList> exports = {
        {QStringLiteral("ModFaturamento"), {QStringLiteral("ex_impressao_nota_saida_avulsa_servico_Vindema")}},
    };
    return exports;
}

// The stand-alone-note print entry points each plug-in offers, called as the stand-alone-note screen's
// print calls them: the notes of --notas under VELDA.CLAUSULA_IN key 0, an owner and a printer of the host.
const std::map<QString, QStringList>& StandaloneExports() {
    static const std::map<QString, QStringList> exports = {
        {QStringLiteral("ModFaturamento"),
         {QStringLiteral("ex_impressao_nota_avulsa_nevasco_ulvena"), QStringLiteral("ex_impressao_nota_avulsa_nevasco_resqua"),
          QStringLiteral("ex_ImpressaoNotaAvulsaPedralva"), QStringLiteral("ex_impressao_nota_avulsa_vexagraf"),
          QStringLiteral("ex_impressao_nota_avulsa_quenol"),
          QStringLiteral("ex_impressao_nota_avulsa_tolmar"), QStringLiteral("ex_impressao_nota_avulsa_tolmarnorte"),
          QStringLiteral("ex_impressao_nota_avulsa_dramor"), QStringLiteral("ex_ImpressaoNotaAvulsaVindemaSurameta"),
          QStringLiteral("ex_impressao_nota_avulsa_lorvane"), QStringLiteral("ex_ImpressaoNotaAvulsaLorvaneNovo"),
          QStringLiteral("ex_impressao_nota_avulsa_amblor"),
          QStringLiteral("ex_impressao_nota_avulsa_galven"), QStringLiteral("ex_impressao_nota_avulsa_demanta"),
          QStringLiteral("ex_impressao_nota_avulsa_marvesk"), QStringLiteral("ex_impressao_nota_avulsa_marveskcp"),
          QStringLiteral("ex_impressao_nota_avulsa_silvatro"),
          QStringLiteral("ex_impressao_nota_avulsa_nevasco"),
          QStringLiteral("ex_impressao_nota_avulsa_nevasco_continuo"), QStringLiteral("ex_impressao_nota_avulsa_nevasco_ombrela"),
          QStringLiteral("ex_impressao_nota_avulsa_nevasco_borvala"), QStringLiteral("ex_impressao_nota_avulsa_tessalo"),
          QStringLiteral("ex_ImpressaoNotaAvulsaPelvor"), QStringLiteral("ex_impressao_nota_avulsa_orlisa"),
          QStringLiteral("ex_impressao_nota_avulsa_fenwal"), QStringLiteral("ex_impressao_nota_avulsa_drusko"),
          QStringLiteral("ex_impressao_nota_avulsa_kestra")}},
    };
    return exports;
}

// The customer-return note entry points each plug-in offers, called as the host's customer-return
// screen calls them: the returns of --devolucoes under VELDA.CLAUSULA_IN key 0, the screen itself (its
// rural property, its current return and its print dialog) and a printer of the host.
const std::map<QString, QStringList>& ReturnExports() {
    static const std::map<QString, QStringList> exports = {
        {QStringLiteral("ModFaturamento"),
         {QStringLiteral("ex_impressao_nota_devolucao_lorvane"), QStringLiteral("ex_ImpressaoNotaDevolucaoLorvaneNovo"),
          QStringLiteral("ex_ImpressaoNotaDevolucaoPedralva"), QStringLiteral("ex_impressao_nota_devolucao_tolmarnorte"),
          QStringLiteral("ex_impressao_nota_devolucao_nevasco"), QStringLiteral("ex_impressao_nota_devolucao_nevasco_continuo"),
          QStringLiteral("ex_impressao_nota_devolucao_nevasco_ulvena"), QStringLiteral("ex_impressao_nota_devolucao_nevasco_resqau"),
          QStringLiteral("ex_impressao_nota_devolucao_nevasco_ombrela"), QStringLiteral("ex_impressao_nota_devolucao_nevasco_borvala"),
          QStringLiteral("ex_impressao_nota_devolucao_tessalo"), QStringLiteral("ex_ImpressaoNotaDevolucaoPelvor"),
          QStringLiteral("ex_impressao_nota_devolucao_marvesk"), QStringLiteral("ex_impressao_nota_devolucao_marveskcp"),
          QStringLiteral("ex_impressao_nota_devolucao_demanta"), QStringLiteral("ex_impressao_nota_devolucao_fenwal"),
          QStringLiteral("ex_impressao_nota_devolucao_drusko"), QStringLiteral("ex_impressao_nota_devolucao_amblor"),
          QStringLiteral("ex_impressao_nota_devolucao_galvene"),
          QStringLiteral("ex_impressao_nota_devolucao_silvatro")}},
    };
    return exports;
}

class HostError : public std::runtime_error {
  public:
    explicit HostError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

void Say(FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

// Screenshot mode: nobody answers. Messages go to the error output with their default answer; the
// first modal screen is rendered and closed.
class ScreenshotDialogs : public ui::QtDialogService {
  public:
    explicit ScreenshotDialogs(QString path) : path_(std::move(path)) {}
    int Message(const ui::DialogCall& call) override {
        Say(stderr, QStringLiteral("corvana-host: message \"%1\": %2").arg(call.caption, call.text));
        if (call.defaultResult != ui::mrNone) return call.defaultResult;
        for (ui::TMsgDlgBtn b : {ui::mbOK, ui::mbYes, ui::mbNo, ui::mbCancel})
            if (call.buttons.Contains(b)) return ui::ModalResultOf(b);
        return ui::mrOk;
    }
    bool Input(const ui::DialogCall&, QString&) override { return false; }
    bool File(const ui::DialogCall&, QStringList&) override { return false; }
    bool Print(const ui::DialogCall&, ui::PrintChoice&) override { return false; }
    void RunModal(ui::Form& form) override {
        if (!rendered_) Render(form);
        form.AbortModal(ui::mrCancel);
    }
    void Render(ui::Form& form) {
        rendered_ = true;
        if (nome_) path_ = nome_(form);
        if (!form.RenderToPng(path_)) throw HostError(QStringLiteral("could not write %1").arg(path_));
    }
    bool Rendered() const { return rendered_; }
    // The picture's path: the one given, or the one named after the screen rendered.
    QString Path() const { return QFileInfo(path_).absoluteFilePath(); }
    // The picture named after the screen it shows, at the time it is rendered.
    void NomeiaPelaTela(std::function<QString(const ui::Form&)> nome) { nome_ = std::move(nome); }

  private:
    QString path_;
    std::function<QString(const ui::Form&)> nome_;
    bool rendered_ = false;
};

// Without a display: as the screenshot mode, except that printing into a folder takes the form's print
// dialog as it stands, so that the print commands print there too.
class HeadlessDialogs : public ScreenshotDialogs {
  public:
    HeadlessDialogs(QString path, bool printToFolder) : ScreenshotDialogs(std::move(path)), printToFolder_(printToFolder) {}
    bool Print(const ui::DialogCall&, ui::PrintChoice&) override { return printToFolder_; }

  private:
    bool printToFolder_;
};

// Printing into a folder: there is no printer to pick, so a form's print dialog is taken as it stands
// (the job goes to the folder); everything else asks as usual.
class FolderPrintDialogs : public ui::QtDialogService {
  public:
    bool Print(const ui::DialogCall&, ui::PrintChoice&) override { return true; }
};

// The library's screens shown modelessly, newest last.
std::vector<ui::Form*> VisibleForms() {
    std::vector<ui::Form*> forms;
    for (ui::Component* c : ui::Application::Instance().Components())
        if (auto* f = dynamic_cast<ui::Form*>(c); f && f->Visible()) forms.push_back(f);
    return forms;
}

struct Options {
    QString db, user, company, language, plugin, call, screenshot, printTo;
    bool modal = false;
    bool print = false;          // a print entry point of PrintExports
    bool avulsa = false;         // a stand-alone-note entry point of StandaloneExports
    std::vector<qlonglong> notas;  // the notes it prints
    bool devolucao = false;      // a return-note entry point of ReturnExports
    std::vector<qlonglong> devolucoes;  // the returns it prints
    QVariant propriedade, devolucaoAtual;  // what the return screen shows (null: none)
    bool certificado = false;    // the certificate screen
    bool certificadoAvulso = false;
    bool imprime = false;        // its print button pressed
    double romaneio = 0;         // the loading list it lists
    const host::EntradaMenu* menu = nullptr;  // the entry of the host's menu (--menu)
    bool semDisplay = false;     // no display: what opens is rendered (screenshot beside the database)
};

// The picture of a run without a display: beside the database, named after the screen it shows, and
// after the company and the loading list it shows when they are not the default ones, so that two
// commands showing two screens never write one picture over the other.
QString HeadlessScreenshot(const Options& o, const ui::Form& tela) {
    QString nome = tela.Name();
    if (nome.isEmpty()) nome = tela.ClassName().mid(1);
    if (o.company != QLatin1String("1")) nome += QStringLiteral("-empresa") + o.company;
    if ((o.certificado || o.menu) && o.romaneio != 0) nome += QStringLiteral("-romaneio") + QString::number(o.romaneio, 'f', 0);
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    return QFileInfo(o.db).absoluteDir().filePath(nome + QStringLiteral(".png"));
}

// The files in the print output folder (and below it), to tell the jobs a print wrote from those that
// were there before.
QSet<QString> ArquivosSaida() {
    QSet<QString> arquivos;
    const QString pasta = textprint::PastaSaida();
    if (pasta.isEmpty()) return arquivos;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) arquivos.insert(QFileInfo(it.next()).absoluteFilePath());
    return arquivos;
}

// Keys only: whole numbers separated by commas.
std::vector<qlonglong> Chaves(const QString& lista, const QString& erro) {
    static const QRegularExpression chaves(QStringLiteral("^\\d{1,15}(,\\d{1,15})*$"));
    if (!chaves.match(lista).hasMatch()) throw HostError(erro);
    std::vector<qlonglong> r;
    for (const QString& chave : lista.split(QLatin1Char(','))) r.push_back(chave.toLongLong());
    return r;
}

Options ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Loads a plug-in library on a database and opens one of its screens.\n\n") + host::TextoDoMenu());
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Database file (created with the demo data when missing)."),
                                QStringLiteral("PATH"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Database user (default DEMO)."),
                                  QStringLiteral("NAME"), QStringLiteral("DEMO"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("Default company (default 1)."), QStringLiteral("CODE"),
                                     QStringLiteral("1"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Portuguese, 2 Spanish, 3 English (default 1)."),
                                      QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption plugin(
        QStringLiteral("plugin"),
        QStringLiteral("ModFaturamento or ModNotasFiscais (default ModFaturamento)."), QStringLiteral("NAME"),
        QStringLiteral("ModFaturamento"));
    const QCommandLineOption call(QStringLiteral("call"),
                                  QStringLiteral("Screen entry point (default: the plug-in's first)."),
                                  QStringLiteral("ENTRY"));
    const QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Open the screen modally."));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Render the opened screen to this PNG file and close it."),
        QStringLiteral("FILE.png"));
    const QCommandLineOption printTo(QStringLiteral("print-to"),
                                     QStringLiteral("Write print jobs and PDFs to this directory."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption notas(QStringLiteral("notas"),
                                   QStringLiteral("Notes a print entry point prints: their keys, comma-separated."),
                                   QStringLiteral("KEYS"));
    const QCommandLineOption devolucoes(
        QStringLiteral("devolucoes"), QStringLiteral("Returns a return-note entry point prints: their ids, comma-separated."),
        QStringLiteral("IDS"));
    const QCommandLineOption propriedade(QStringLiteral("propriedade"),
                                         QStringLiteral("The rural property chosen on the return screen."),
                                         QStringLiteral("ID"));
    const QCommandLineOption devolucaoAtual(QStringLiteral("devolucao-atual"),
                                            QStringLiteral("The return the return screen shows."), QStringLiteral("ID"));
    const QCommandLineOption certificado(QStringLiteral("certificado"),
                                         QStringLiteral("Open the certificate screen (ModNotasFiscais)."));
    const QCommandLineOption avulso(QStringLiteral("avulso"),
                                    QStringLiteral("With --certificado: the stand-alone certificate screen."));
    const QCommandLineOption romaneio(
        QStringLiteral("romaneio"),
        QStringLiteral("With --certificado: the loading list whose orders it lists; with --menu notas-faturadas: the "
                       "loading list whose notes it lists."),
        QStringLiteral("ID"));
    const QCommandLineOption menu(QStringLiteral("menu"),
                                  QStringLiteral("Open the screen of an entry of the host's menu (listed above)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption imprime(QStringLiteral("imprime"),
                                     QStringLiteral("With --certificado: press its print button."));
    parser.addOptions({db, user, company, language, plugin, call, modal, screenshot, printTo, notas, devolucoes,
                       propriedade, devolucaoAtual, certificado, avulso, romaneio, imprime, menu});
    parser.process(arguments);

    Options o;
    o.db = parser.value(db);
    o.user = parser.value(user).trimmed().toUpper();
    o.company = parser.value(company).trimmed();
    o.language = parser.value(language).trimmed();
    o.plugin = parser.value(plugin);
    o.call = parser.value(call);
    o.modal = parser.isSet(modal);
    o.screenshot = parser.value(screenshot);
    o.printTo = parser.value(printTo);
    if (o.db.isEmpty()) throw HostError(QStringLiteral("--db PATH is required"));
    if (parser.isSet(menu)) {
        // An entry of the host's menu: its screen, opened as the menu opens it; nothing else is chosen.
        o.menu = host::EntradaDoMenu(parser.value(menu).trimmed());
        if (!o.menu) {
            QStringList nomes;
            for (const host::EntradaMenu& e : host::Menu()) nomes << e.nome;
            throw HostError(QStringLiteral("the host's menu has no entry \"%1\" (%2)")
                                .arg(parser.value(menu).trimmed(), nomes.join(QStringLiteral(", "))));
        }
        for (const QCommandLineOption* outra : {&plugin, &call, &notas, &devolucoes, &propriedade, &devolucaoAtual,
                                                 &certificado, &avulso, &imprime})
            if (parser.isSet(*outra))
                throw HostError(QStringLiteral("--menu takes no --%1").arg(outra->names().constFirst()));
        if (o.menu->romaneio) {
            const std::vector<qlonglong> v = Chaves(parser.value(romaneio).trimmed(),
                                                    QStringLiteral("--menu %1 needs --romaneio with one id").arg(o.menu->nome));
            if (v.size() != 1) throw HostError(QStringLiteral("--menu %1 needs --romaneio with one id").arg(o.menu->nome));
            o.romaneio = double(v.front());
        } else if (parser.isSet(romaneio)) {
            throw HostError(QStringLiteral("--menu %1 takes no --romaneio").arg(o.menu->nome));
        }
        o.plugin = o.menu->plugin.isEmpty() ? QStringLiteral("ModFaturamento") : o.menu->plugin;
        o.call = o.menu->plugin.isEmpty() ? o.menu->nome : o.menu->exportacao;
        return o;
    }
    auto known = Plugins().find(o.plugin);
    if (known == Plugins().end())
        throw HostError(
            QStringLiteral("unknown plug-in \"%1\" (ModFaturamento or ModNotasFiscais)").arg(o.plugin));
    o.certificado = parser.isSet(certificado);
    if (o.certificado) {
        // The host's own screen: the plug-in is only called through its certificate exports.
        if (o.plugin != QLatin1String("ModNotasFiscais"))
            throw HostError(QStringLiteral("--certificado goes with ModNotasFiscais"));
        if (parser.isSet(call) || parser.isSet(notas) || parser.isSet(devolucoes))
            throw HostError(QStringLiteral("--certificado takes no --call, --notas or --devolucoes"));
        o.certificadoAvulso = parser.isSet(avulso);
        o.imprime = parser.isSet(imprime);
        if (parser.isSet(romaneio)) {
            const std::vector<qlonglong> v = Chaves(parser.value(romaneio).trimmed(), QStringLiteral("--romaneio needs one id"));
            if (v.size() != 1) throw HostError(QStringLiteral("--romaneio needs one id"));
            o.romaneio = double(v.front());
        }
        return o;
    }
    if (parser.isSet(avulso) || parser.isSet(romaneio) || parser.isSet(imprime))
        throw HostError(QStringLiteral("--avulso, --romaneio and --imprime go with --certificado only"));
    if (o.call.isEmpty()) o.call = known->second.first();
    auto prints = PrintExports().find(o.plugin);
    o.print = prints != PrintExports().end() && prints->second.contains(o.call);
    auto returns = ReturnExports().find(o.plugin);
    o.devolucao = returns != ReturnExports().end() && returns->second.contains(o.call);
    auto avulsas = StandaloneExports().find(o.plugin);
    o.avulsa = avulsas != StandaloneExports().end() && avulsas->second.contains(o.call);
    if (!o.print && !o.devolucao && !o.avulsa && !known->second.contains(o.call))
        throw HostError(QStringLiteral("%1 has no screen entry point \"%2\" (%3)")
                            .arg(o.plugin, o.call, known->second.join(QStringLiteral(", "))));
    const QString lista = parser.value(notas).trimmed();
    if (o.print || o.avulsa) {
        // Keys only: whole numbers separated by commas.
        static const QRegularExpression chaves(QStringLiteral("^\\d{1,15}(,\\d{1,15})*$"));
        if (!chaves.match(lista).hasMatch())
            throw HostError(QStringLiteral("%1 needs --notas with the notes' keys, comma-separated").arg(o.call));
        for (const QString& chave : lista.split(QLatin1Char(','))) o.notas.push_back(chave.toLongLong());
    } else if (parser.isSet(notas)) {
        throw HostError(QStringLiteral("--notas goes with a print entry point only"));
    }
    if (o.devolucao) {
        o.devolucoes = Chaves(parser.value(devolucoes).trimmed(),
                              QStringLiteral("%1 needs --devolucoes with the returns' ids, comma-separated").arg(o.call));
        const auto um = [&](const QCommandLineOption& opcao, const QString& nome) -> QVariant {
            if (!parser.isSet(opcao)) return QVariant();
            const std::vector<qlonglong> v = Chaves(parser.value(opcao).trimmed(), QStringLiteral("--%1 needs one id").arg(nome));
            if (v.size() != 1) throw HostError(QStringLiteral("--%1 needs one id").arg(nome));
            return double(v.front());
        };
        o.propriedade = um(propriedade, QStringLiteral("propriedade"));
        o.devolucaoAtual = um(devolucaoAtual, QStringLiteral("devolucao-atual"));
    } else if (parser.isSet(devolucoes) || parser.isSet(propriedade) || parser.isSet(devolucaoAtual)) {
        throw HostError(QStringLiteral("--devolucoes, --propriedade and --devolucao-atual go with a return-note entry point only"));
    }
    return o;
}

// The plug-in while it is loaded: LibExit runs once DBSync was reached, then the library is unloaded.
class Plugin {
  public:
    explicit Plugin(const QString& name) {
        QString dir = qEnvironmentVariable("CORVANA_PLUGIN_DIR");
        if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
        const QString path = QDir(dir).filePath(name + QStringLiteral(".so"));
        handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            throw HostError(
                QStringLiteral("cannot load %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
        name_ = name;
    }
    ~Plugin() {
        if (libExit_) {
            try {
                libExit_();
            } catch (const std::exception& e) {
                Say(stderr, QStringLiteral("corvana-host: LibExit: %1").arg(QString::fromUtf8(e.what())));
            }
        }
        dlclose(handle_);
    }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    template <class T>
    T Entry(const QString& entry) const {
        void* address = dlsym(handle_, entry.toLatin1().constData());
        if (!address) throw HostError(QStringLiteral("%1 does not export %2").arg(name_, entry));
        return reinterpret_cast<T>(address);
    }
    void DBSync(host::SessionHandle& session) {
        auto dbSync = Entry<host::TDBSync>(QStringLiteral("DBSync"));
        libExit_ = Entry<host::TLibExit>(QStringLiteral("LibExit"));
        dbSync(0, &session, 0);
    }

  private:
    void* handle_ = nullptr;
    QString name_;
    host::TLibExit libExit_ = nullptr;
};

// The returns of a return-note call go to VELDA.CLAUSULA_IN key 0, as the return screen puts them.
void ClausulaIn0(hostdb::Connection& session, const std::vector<qlonglong>& devolucoes) {
    session.execute(QStringLiteral("delete velda.clausula_in where chave = 0"));
    for (qlonglong d : devolucoes) {
        hostdb::Binds binds{{QStringLiteral("NUMERO"), d}};
        session.execute(QStringLiteral("insert into velda.clausula_in (chave, numero) values (0, :numero)"), binds);
    }
}

// The notes of a print call go to VELDA.CLAUSULA_IN key 3, where the library's screen reads them.
void ClausulaIn3(hostdb::Connection& session, const std::vector<qlonglong>& notas) {
    session.execute(QStringLiteral("delete velda.clausula_in where chave = 3"));
    for (qlonglong nota : notas) {
        hostdb::Binds binds{{QStringLiteral("NUMERO"), nota}};
        session.execute(QStringLiteral("insert into velda.clausula_in (chave, numero) values (3, :numero)"), binds);
    }
}

void WriteSessionRows(hostdb::Connection& session, const Options& o) {
    // The library reads these through the session it is handed and deletes them. No password: the
    // SQLite session needs none, and the rows are never meant to hold one in the clear.
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("DEFAULT COMPANY"), o.company},
        {QStringLiteral("USER NAME"), o.user},
        {QStringLiteral("SERVER NAME"), QFileInfo(o.db).absoluteFilePath()},
        {QStringLiteral("LANGUAGE"), o.language},
    };
    int order = 0;
    for (const auto& [name, value] : rows) {
        hostdb::Binds binds{{QStringLiteral("NAME"), QStringLiteral("*BDE*") + name},
                            {QStringLiteral("C_VALUE"), value},
                            {QStringLiteral("N_VALUE"), ++order}};
        session.execute(QStringLiteral("insert into velda.velda_session (name, c_value, n_value) "
                                       "values (:name, :c_value, :n_value)"),
                        binds);
    }
    session.commit();
}

// Rows the library did not take (a failed DBSync) are the host's to remove.
void RemoveSessionRows(hostdb::Connection& session) {
    try {
        session.rollback();
        session.execute(QStringLiteral("delete velda.velda_session where name like '*BDE*%'"));
        session.commit();
    } catch (const std::exception&) {
    }
}

// After a screen was opened: without a display (or with --screenshot) the picture of the first modal screen
// or of the newest screen left open, its path printed; with a display, the screens left open run until
// they close. 1 when nothing showed.
int ConcluiTela(QApplication& app, const Options& o, ScreenshotDialogs* screenshot) {
    if (screenshot) {
        if (!screenshot->Rendered()) {
            const std::vector<ui::Form*> forms = VisibleForms();
            if (!forms.empty()) {
                screenshot->Render(*forms.back());
                for (ui::Form* f : forms) f->Close();
            }
        }
        if (!screenshot->Rendered()) {
            Say(stderr, QStringLiteral("corvana-host: %1 showed no screen, nothing rendered").arg(o.call));
            return 1;
        }
        Say(stdout, screenshot->Path());
    } else if (!o.modal && !VisibleForms().empty()) {
        app.exec();
    }
    return 0;
}

template <class T>
T* Componente(ui::Component& dono, const char* nome) {
    for (ui::Component* c : dono.Components())
        if (c->Name() == QLatin1String(nome))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    throw HostError(QStringLiteral("%1 has no %2").arg(dono.Name(), QLatin1String(nome)));
}

ui::Form* TelaDaAplicacao(const char* nome) {
    for (ui::Component* c : ui::Application::Instance().Components())
        if (auto* f = dynamic_cast<ui::Form*>(c); f && f->Name() == QLatin1String(nome)) return f;
    throw HostError(QStringLiteral("no screen %1 is open").arg(QLatin1String(nome)));
}

// The invoiced-notes list of the loading list, as the invoicing screen the entry point opened shows it: the
// screen's lists of every situation searched over the whole period up to today, the list chosen in its
// grid, and the notes list the screen keeps shown modally (as its note-generation dialog's "&Detalhes"
// shows it). The invoicing screen closes with it.
void NotasFaturadasDoRomaneio(double romaneio) {
    ui::Form* faturamento = TelaDaAplicacao("F_Faturamento");
    for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
        Componente<ui::CheckBox>(*faturamento, caixa)->SetChecked(true);
    Componente<ui::ComboBox>(*faturamento, "ComboPeriodo")->SetItemIndex(6);
    Componente<ui::DateEdit>(*faturamento, "DataInicial")->SetDate(QDate(2000, 1, 1));
    Componente<ui::DateEdit>(*faturamento, "DataFinal")->SetDate(rtl::HojeNaMaquina().addDays(1));
    Componente<ui::Control>(*faturamento, "B_Localiza")->Click();
    // The grid of the screen's loading lists (its dataset Q_Romaneio).
    data::DataSource* fonte = Componente<ui::GridTableView>(*faturamento, "cxGrid1DBTableView1")->DataController.DataSource();
    if (!fonte || !fonte->DataSet() || fonte->DataSet()->Name() != QLatin1String("Q_Romaneio"))
        throw HostError(QStringLiteral("the invoicing screen shows no loading lists"));
    if (!fonte->DataSet()->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio))
        throw HostError(QStringLiteral("loading list %1 is not among the invoicing screen's lists").arg(romaneio, 0, 'f', 0));
    ui::Form* notas = TelaDaAplicacao("F_Nota_Faturada");
    notas->ShowModal();
    faturamento->Close();
}

int Run(QApplication& app, const QStringList& arguments, bool semDisplay) {
    Options o = ParseOptions(arguments);
    if (semDisplay && o.screenshot.isEmpty()) {
        o.semDisplay = true;
        o.screenshot = QFileInfo(o.db).absoluteDir().filePath(o.call + QStringLiteral(".png"));
    }
    if (!o.printTo.isEmpty()) {
        if (!QDir().mkpath(o.printTo)) throw HostError(QStringLiteral("cannot create %1").arg(o.printTo));
        textprint::DefinePastaSaida(QDir(o.printTo).absolutePath());
    }

    // A new installation is made from the demo scripts: its settings go into the configuration file the
    // programs read, so that a command typed by hand prints what it prints through ./run.
    const bool novaInstalacao = !QFileInfo::exists(o.db);
    host::SessionHandle session = hostdb::Connection::open(o.db, true);
    if (novaInstalacao) {
        try {
            host::EscreveConfiguracaoDemo();
        } catch (const rtl::Exception& e) {
            std::fprintf(stderr, "corvana-host: %s\n", qPrintable(e.Message()));
        }
    }
    session->setUserName(o.user);
    // The host's login leaves its session on the user's company, as the plug-ins read it back.
    {
        hostdb::Binds empresa{{QStringLiteral("EMPRESA"), o.company.toDouble()}};
        session->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(:EMPRESA); END;"), empresa);
    }

    std::unique_ptr<ScreenshotDialogs> screenshot;
    if (o.semDisplay) {
        screenshot = std::make_unique<HeadlessDialogs>(o.screenshot, !o.printTo.isEmpty());
        screenshot->NomeiaPelaTela([&o](const ui::Form& tela) { return HeadlessScreenshot(o, tela); });
    }
    else if (!o.screenshot.isEmpty())
        screenshot = std::make_unique<ScreenshotDialogs>(o.screenshot);
    FolderPrintDialogs folderPrint;
    ui::DialogService* own = screenshot ? static_cast<ui::DialogService*>(screenshot.get())
                             : !o.printTo.isEmpty() ? &folderPrint
                                                    : nullptr;
    ui::DialogService* previous = own ? ui::SetDialogService(own) : nullptr;
    struct RestoreDialogs {
        bool active;
        ui::DialogService* previous;
        ~RestoreDialogs() {
            if (active) ui::SetDialogService(previous);
        }
    } restoreDialogs{own != nullptr, previous};

    int rc = 0;
    const QSet<QString> antes = ArquivosSaida();
    if (o.menu && o.menu->plugin.isEmpty()) {
        // An item of the host's own menu: the screen on the host's copy of the library units, started on the
        // session as DBSync starts a library; no plug-in is loaded for it.
        WriteSessionRows(*session, o);
        std::unique_ptr<host::TelasDoHost> telas;
        try {
            telas = std::make_unique<host::TelasDoHost>(session);
            session->commit();
        } catch (...) {
            RemoveSessionRows(*session);
            throw;
        }
        telas->Abre(*o.menu, o.modal);
        rc = ConcluiTela(app, o, screenshot.get());
        app.processEvents();
    } else {
        Plugin plugin(o.plugin);
        const bool semTela = o.print || o.devolucao || o.avulsa || o.certificado;
        const auto entry = semTela ? nullptr : plugin.Entry<host::TEntradaTela>(o.call);
        const auto avulsa = o.avulsa ? plugin.Entry<host::TImpressaoNotaDevolucao>(o.call) : nullptr;
        const auto devolucao = o.devolucao ? plugin.Entry<host::TImpressaoNotaDevolucao>(o.call) : nullptr;
        const auto print = o.print ? plugin.Entry<host::TImpressaoNotaServico>(o.call) : nullptr;
        WriteSessionRows(*session, o);
        try {
            plugin.DBSync(session);
            session->commit();
        } catch (...) {
            RemoveSessionRows(*session);
            throw;
        }

        // The host's certificate and stand-alone-note screens, on the host's own session; gone before the
        // library is.
        data::Database hostDb(QStringLiteral("HostDb"));
        std::unique_ptr<TF_CertificadoInspecao> certificado;
        std::unique_ptr<TF_CertificadoInspecaoAvulsa> certificadoAvulso;
        TF_CertificadoInspecao* F_CertificadoInspecao = nullptr;
        TF_CertificadoInspecaoAvulsa* F_CertificadoInspecaoAvulsa = nullptr;
        if (o.certificado) {
            hostDb.SetHandle(session);
            ui::Form* tela = nullptr;
            std::function<void()> imprime;
            // Only a name of the host's list of certificate exports is looked up (the screen checks it).
            if (o.certificadoAvulso) {
                certificadoAvulso = std::make_unique<TF_CertificadoInspecaoAvulsa>(nullptr, &hostDb);
                F_CertificadoInspecaoAvulsa = certificadoAvulso.get();
                certificadoAvulso->ExecutaExportacao = [&](const QString& nome) {
                    plugin.Entry<host::TImpressaoCertificadoAvulso>(nome)(&F_CertificadoInspecaoAvulsa);
                };
                tela = certificadoAvulso.get();
                imprime = [&] { certificadoAvulso->Imprime(); };
            } else {
                certificado = std::make_unique<TF_CertificadoInspecao>(nullptr, &hostDb, o.romaneio);
                certificado->PosicionaEmpresa(o.company.toDouble());
                F_CertificadoInspecao = certificado.get();
                certificado->ExecutaExportacao = [&](const QString& nome) {
                    plugin.Entry<host::TImpressaoCertificadoPedido>(nome)(&F_CertificadoInspecao);
                };
                tela = certificado.get();
                imprime = [&] { certificado->Imprime(); };
            }
            tela->ShowForm();
            if (o.imprime) {
                try {
                    imprime();
                } catch (const rtl::EAbort&) {
                    Say(stderr, QStringLiteral("corvana-host: the certificate print ended with a silent abort"));
                    rc = 1;
                }
                session->commit();
            }
            // Without a display a print says which jobs it wrote; only the screen shown leaves a picture.
            if (screenshot && !(o.semDisplay && o.imprime)) {
                screenshot->Render(*tela);
                Say(stdout, screenshot->Path());
            } else if (!o.imprime) {
                app.exec();
            }
            tela->Close();
            app.processEvents();
        } else if (o.devolucao) {
            // The return screen: its selection committed before it prints (the numbering commits the
            // session), its values as properties, its print dialog.
            ClausulaIn0(*session, o.devolucoes);
            session->commit();
            ui::Component tela(nullptr, QStringLiteral("F_Devolucao_Cliente"));
            tela.setProperty("ID_PROPRIEDADE_RURAL", o.propriedade);
            tela.setProperty("ID_DEVOLUCAO_CLIENTE", o.devolucaoAtual);
            new ui::PrintDialog(&tela, QStringLiteral("PrintDialog1"));
            textprint::TRDprint impressora;
            try {
                devolucao(&tela, &impressora);
            } catch (const rtl::EAbort&) {
                // A refusal, or a form that handed the call to another one and ended quietly.
                Say(stderr, QStringLiteral("corvana-host: %1 ended with a silent abort").arg(o.call));
                rc = 1;
            }
            session->execute(QStringLiteral("delete velda.clausula_in where chave = 0"));
            session->commit();
        } else if (o.avulsa) {
            // The stand-alone notes' selection, committed before the form prints (its writes commit).
            ClausulaIn0(*session, o.notas);
            session->commit();
            ui::Component dono(nullptr, QStringLiteral("F_Host"));
            // The stand-alone screen's printer: a form that sets no page prints on 72 x 170.
            textprint::TRDprint impressora;
            impressora.TamanhoQteLinhas = 72;
            impressora.TamanhoQteColunas = 170;
            try {
                avulsa(&dono, &impressora);
            } catch (const rtl::EAbort&) {
                Say(stderr, QStringLiteral("corvana-host: %1 ended with a silent abort").arg(o.call));
                rc = 1;
            }
            session->execute(QStringLiteral("delete velda.clausula_in where chave = 0"));
            session->commit();
        } else if (o.print) {
            ClausulaIn3(*session, o.notas);
            hostDb.SetHandle(session);
            host::TF_Nota_Avulsa tela(nullptr, &hostDb);
            textprint::TRDprint impressora;
            try {
                print(&tela, &impressora);
            } catch (const rtl::EAbort&) {
                Say(stderr, QStringLiteral("corvana-host: %1 printed nothing").arg(o.call));
                rc = 1;
            }
            session->execute(QStringLiteral("delete velda.clausula_in where chave = 3"));
            session->commit();
        } else if (o.menu && o.menu->romaneio) {
            // The invoiced-notes list of a loading list: the invoicing screen it belongs to, standing on the list.
            entry(0, false);
            NotasFaturadasDoRomaneio(o.romaneio);
        } else {
            entry(0, o.modal);
        }

        if (o.semDisplay && semTela && !o.certificado && screenshot->Rendered()) {
            // A print that showed a screen (a preview) left its picture.
            Say(stdout, screenshot->Path());
        } else if (screenshot && !semTela) {
            if (!screenshot->Rendered()) {
                const std::vector<ui::Form*> forms = VisibleForms();
                if (!forms.empty()) {
                    screenshot->Render(*forms.back());
                    for (ui::Form* f : forms) f->Close();
                }
            }
            if (!screenshot->Rendered()) {
                Say(stderr,
                    QStringLiteral("corvana-host: %1 showed no screen, nothing rendered").arg(o.call));
                rc = 1;
            } else {
                Say(stdout, screenshot->Path());
            }
        } else if (!semTela && !o.modal && !VisibleForms().empty()) {
            app.exec();
        }
        app.processEvents();
    }  // LibExit, unload
    // The jobs the run wrote into the print output folder, one path a line.
    QStringList jobs;
    for (const QString& arquivo : ArquivosSaida())
        if (!antes.contains(arquivo)) jobs << arquivo;
    jobs.sort();
    for (const QString& job : jobs) Say(stdout, job);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    // Our options are read from the command line as given: Qt would take some of them for its own
    // (-plugin), so the application object sees only the program name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // No display and no platform chosen: the screens are drawn off screen and rendered to a picture.
    const bool semDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (semDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("corvana-host"));
    int rc = 1;
    try {
        rc = Run(app, arguments, semDisplay);
    } catch (const std::exception& e) {
        Say(stderr, QStringLiteral("corvana-host: %1").arg(QString::fromUtf8(e.what())));
        rc = 1;
    }
    ui::Application::Shutdown();
    return rc;
}
