#include "core/U_Biblioteca.h"

#include <QPointer>
#include <cstdlib>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_Erro.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_PesquisaGlobal5Report.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/host/PluginAbi.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/rtl/Relogio.h"

std::function<QDateTime()> RelogioServidor;
std::function<QDateTime()> RelogioLocal;

QDateTime AgoraLocal() {
    return RelogioLocal ? RelogioLocal() : rtl::AgoraLocal();
}

namespace {

// Objects the library gave to the application object. Their code is the library's, so whatever is
// still alive when the library is unloaded is freed then, not later with the application.
std::vector<QPointer<ui::Component>>& ObjetosDaBiblioteca() {
    static std::vector<QPointer<ui::Component>> objetos;
    return objetos;
}

template <class T>
T* CriaNaAplicacao(T* objeto) {
    ObjetosDaBiblioteca().emplace_back(objeto);
    return objeto;
}

// The start-up set of the library that loaded this code, kept for LibExit.
ConjuntoDaCarga& ConjuntoDaBiblioteca() {
    static ConjuntoDaCarga conjunto;
    return conjunto;
}

QDateTime HoraDoServidor() {
    return RelogioServidor ? RelogioServidor() : DataHoraServidor();
}
QDateTime HoraLocal() {
    return RelogioLocal ? RelogioLocal() : rtl::AgoraLocal();
}

// Both clocks as calendar date and time of day: the database's dates carry no zone, so two instants
// with the same wall-clock reading are the same time here.
qint64 MilissegundosDeParede(const QDateTime& momento) {
    return momento.date().toJulianDay() * qint64(86400000) + momento.time().msecsSinceStartOfDay();
}

constexpr qint64 kDiferencaMaxima = qint64(86400000) / 8;  // 0.125 day

}  // namespace

ui::Component* DonoDosObjetosDaBiblioteca() {
    return &ui::Application::Instance();
}

ConjuntoDaCarga ConjuntoPadraoDaCarga() {
    return {ObjetoGlobal(F_PesquisaGlobal),        ObjetoGlobal(F_PesquisaGlobal2),
            ObjetoGlobal(F_PesquisaGlobal5),       ObjetoGlobal(F_PesquisaGlobal5Report, false),
            ObjetoGlobal(F_Erro),                  ObjetoGlobal(DataModule_Library)};
}

void InicializaBiblioteca(ConjuntoDaCarga conjunto) {
    ConjuntoDaBiblioteca() = std::move(conjunto);
    for (const ObjetoDaCarga& objeto : ConjuntoDaBiblioteca()) objeto.cria();
    rtl::FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

QString LeParametrosSessao() {
    data::Query q(&Data_Base());
    q.SQL().Add(
        QStringLiteral("select * from velda.velda_session where name like '*BDE*%' order by n_value"));
    q.Open();
    QStringList linhas;
    while (!q.Eof()) {
        QString nome = q.FieldByName(QStringLiteral("NAME"))->AsString();
        nome.remove(QStringLiteral("*BDE*"));
        linhas << nome + QLatin1Char('=') + q.FieldByName(QStringLiteral("C_VALUE"))->AsString();
        q.Next();
    }
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(QStringLiteral("delete velda.velda_session where name like '*BDE*%'"));
    q.ExecSQL();
    // Committed at once, as the session's own statements are: the hand-over lets go of the session
    // right after, and the rows taken must not come back with a later rollback of the host.
    Data_Base().CommitAtOnce();
    return linhas.join(QLatin1Char('\n'));
}

void DBSync(std::shared_ptr<hostdb::Connection> handle) {
    ui::Application& app = ui::Application::Instance();
    // Modal screens and message boxes of the library need an owner window.
    app.MainWindow();
    app.OnException = [](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
        else
            ui::Application::Instance().ShowException(e);
    };

    data::Database& banco = Data_Base();
    banco.CloseDataSets();
    banco.Close();
    banco.SetHandle(handle);
    const QString parametros = LeParametrosSessao();
    banco.SetHandle(nullptr);
    banco.Params().SetText(parametros);
    banco.SetHandle(handle);

    const int idioma = rtl::StrToIntDef(banco.Params().Values(QStringLiteral("LANGUAGE")), 1);
    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(idioma);
}

extern "C" void DBSync(int32_t, void* handle, int32_t) {
    DBSync(handle ? *static_cast<host::SessionHandle*>(handle) : host::SessionHandle());
}

std::vector<std::function<void()>>& LimpezasDaBiblioteca() {
    static std::vector<std::function<void()>> limpezas;
    return limpezas;
}

void AoSairDaBiblioteca(std::function<void()> limpeza) {
    LimpezasDaBiblioteca().push_back(std::move(limpeza));
}

void RegistraObjetoDaBiblioteca(ui::Component* objeto) {
    ObjetosDaBiblioteca().emplace_back(objeto);
}

extern "C" void LibExit() {
    for (const auto& limpeza : LimpezasDaBiblioteca()) limpeza();
    for (const ObjetoDaCarga& objeto : ConjuntoDaBiblioteca())
        if (objeto.libera) objeto.libera();
    // The handler was the error dialog's, and its code leaves with the library.
    ui::Application::Instance().OnException = nullptr;
}

void FinalizaBiblioteca() {
    auto& objetos = ObjetosDaBiblioteca();
    // Last created first, as an owner frees its components.
    for (auto it = objetos.rbegin(); it != objetos.rend(); ++it)
        if (*it) (*it)->Free();
    objetos.clear();
    F_PesquisaGlobal5Report = nullptr;
}

void ExibeFormulario(ui::Form* formulario, bool modal, const std::function<void()>& limpaGlobal) {
    const QDateTime servidor = HoraDoServidor();
    const QDateTime local = HoraLocal();
    if (!modal) {
        CriaNaAplicacao(formulario);
        formulario->ShowForm();
        return;
    }
    // The modal screen lives only for this call, whatever happens while it is shown.
    struct Libera {
        ui::Form* formulario;
        const std::function<void()>& limpaGlobal;
        ~Libera() {
            if (limpaGlobal) limpaGlobal();
            formulario->Free();
        }
    } libera{formulario, limpaGlobal};
    const qint64 diferenca = MilissegundosDeParede(local) - MilissegundosDeParede(servidor);
    if (std::llabs(diferenca) > kDiferencaMaxima) {
        ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    formulario->ShowModal();
}
