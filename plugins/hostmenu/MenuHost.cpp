// The host's menu entries and the screens the host creates on its own copy of the library units (the
// host program of this system carries the units its menu opens, as the host of the plug-ins does).

#include "platform/host/MenuHost.h"

#include <QPointer>

#include "core/C_Global_Form.h"
#include "core/U_Biblioteca.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/ui/Application.h"
#include "platform/rtl/Exceptions.h"
#include "sales/orders/U_DigitacaoPedido.h"

namespace host {

// Holds the table of menu entries and opens those screens the host builds itself. An entry that
// names a module and a function belongs to a plug-in library; one with both left empty is opened
// by TelasDoHost::Abre, which picks the screen by its class name. TelasDoHost starts the library
// units with a database session, keeps a release step for each non-modal screen and runs those
// steps before shutting the units down. The table is built on the first call and lives until the
// program ends, so references and pointers into it stay valid.
const std::vector<EntradaMenu>& Menu() {
    static const std::vector<EntradaMenu> menu = {
        {QStringLiteral("faturamento"), QStringLiteral("Faturamento de Saída"), QStringLiteral("TF_Faturamento"),
         QStringLiteral("ModFaturamento"), QStringLiteral("executa_faturamento"), false},
        {QStringLiteral("notas-faturadas"), QStringLiteral("Notas Faturadas (do romaneio)"), QStringLiteral("TF_Nota_Faturada"),
         QStringLiteral("ModFaturamento"), QStringLiteral("executa_faturamento"), true},
        {QStringLiteral("nota-avulsa"), QStringLiteral("Nota Fiscal de Saída Manual"), QStringLiteral("TF_Nota_Avulsa"),
         QStringLiteral("ModFaturamento"), QStringLiteral("ex_nota_avulsa"), false},
        {QStringLiteral("notas-fiscais"), QStringLiteral("Notas Fiscais"), QStringLiteral("TF_NotasFiscais"),
         QStringLiteral("ModNotasFiscais"), QStringLiteral("Ex_F_NotasFiscais"), false},
        {QStringLiteral("pedidos"), QStringLiteral("Digitação Pedido Venda"), QStringLiteral("TF_DigitacaoPedido"), {}, {}, false},
        {QStringLiteral("notas-entrada"), QStringLiteral("Notas Entrada"), QStringLiteral("TF_Nota_Entrada_Novo"), {}, {}, false},
        {QStringLiteral("importa-xml"), QStringLiteral("Importação de XML (Notas Entrada, \"Importa XML\")"),
         QStringLiteral("TF_Dados_XML_Novo"), {}, {}, false},
        {QStringLiteral("titulos-pagar"), QStringLiteral("Títulos a Pagar"), QStringLiteral("TF_Titulo_Pagar"), {}, {}, false},
        {QStringLiteral("titulos-receber"), QStringLiteral("Títulos a Receber"), QStringLiteral("TF_Titulo_Receber_Novo"), {}, {}, false},
        {QStringLiteral("recebimento"), QStringLiteral("Liquidação de Títulos"), QStringLiteral("TF_Recebimento_Titulo"), {}, {}, false},
        {QStringLiteral("instrucoes"), QStringLiteral("Instruções de Cobrança"), QStringLiteral("TF_Instrucao_Titulo"), {}, {}, false},
    };
    return menu;
}

// The name must match exactly, including case. The result points into the static table, so the
// caller must not free it; an unknown name gives nullptr.
const EntradaMenu* EntradaDoMenu(const QString& nome) {
    for (const EntradaMenu& e : Menu())
        if (e.nome == nome) return &e;
    return nullptr;
}

QString TextoDoMenu() {
    QString texto = QStringLiteral("Menu entries (--menu NAME):\n");
    for (const EntradaMenu& e : Menu()) {
        // Entries that work on a romaneio show the extra option. The name is padded to 30
        // characters and never cut: "notas-faturadas --romaneio N" has 28, so two spaces are
        // added.
        QString nome = e.nome + (e.romaneio ? QStringLiteral(" --romaneio N") : QString());
        texto += QStringLiteral("  %1 %2 (%3)\n").arg(nome.leftJustified(30), e.tela, e.classe);
    }
    return texto;
}

// The destructor does not run for an object whose constructor throws. If DBSync fails, the units
// already started are therefore shut down here, in the destructor's order, and the exception goes
// on to the caller.
TelasDoHost::TelasDoHost(std::shared_ptr<hostdb::Connection> sessao) {
    InicializaBiblioteca();
    try {
        ::DBSync(std::move(sessao));
    } catch (...) {
        LibExit();
        FinalizaBiblioteca();
        throw;
    }
}

// Release steps run from the newest screen to the oldest, so a screen opened later goes before
// those it may have been opened over. LibExit comes before FinalizaBiblioteca, the reverse of the
// start.
TelasDoHost::~TelasDoHost() {
    // A screen left open goes before the data module it works on.
    for (auto it = libera_.rbegin(); it != libera_.rend(); ++it) (*it)();
    LibExit();
    FinalizaBiblioteca();
}

namespace {

// Creates the screen, stores it in its global and shows it. Only a non-modal screen, which is
// still open when this returns, leaves a release step in libera. That step refers to the global
// variable itself and not to this parameter, so it remains valid after the call.
template <class T>
void Mostra(T*& global, bool modal, std::vector<std::function<void()>>& libera) {
    global = CriaForm<T>(&ui::Application::Instance());
    // QPointer turns null when the form is destroyed, so a screen already gone by shutdown is not
    // freed a second time.
    QPointer<ui::Form> tela(global);
    ExibeFormulario(global, modal);
    if (!modal)
        libera.push_back([tela, &global] {
            if (tela) {
                // Opening the same entry twice makes the global point to the second screen. It is
                // cleared only by the screen it still points to, so freeing one never drops the
                // pointer to another.
                if (global == tela.data()) global = nullptr;
                tela->Free();
            }
        });
}

// The screens the host creates keep their global only while they live.
TF_Recebimento_Titulo* F_Recebimento_Titulo_Menu = nullptr;

}  // namespace

// Dispatches on the exact class name. Entries served by a plug-in, such as TF_Faturamento, match
// no branch and end in the exception, so the caller has to send those to their library. A new
// screen of the host needs both a table entry and a branch here. The XML import branch does not
// use modal: it runs to its end and frees its register before returning.
void TelasDoHost::Abre(const EntradaMenu& entrada, bool modal) {
    const QString& c = entrada.classe;
    if (c == QLatin1String("TF_DigitacaoPedido")) {
        Mostra(F_DigitacaoPedido, modal, libera_);
    } else if (c == QLatin1String("TF_Nota_Entrada_Novo")) {
        Mostra(F_Nota_Entrada_Novo, modal, libera_);
    } else if (c == QLatin1String("TF_Dados_XML_Novo")) {
        // The register's "Importa XML" on a register the menu opened for it: the entry dialog, the import
        // and the new note's detail open from it; the register closes after.
        F_Nota_Entrada_Novo = CriaForm<TF_Nota_Entrada_Novo>(&ui::Application::Instance());
        // The local copy keeps hold of this register even if the global is changed while the
        // import runs.
        TF_Nota_Entrada_Novo* registro = F_Nota_Entrada_Novo;
        // The guard's destructor frees the register on every way out of the branch, also when
        // ShowForm or the import throws. It clears the global first, so that it never points to a
        // freed form.
        struct Libera {
            TF_Nota_Entrada_Novo* registro;
            ~Libera() {
                if (F_Nota_Entrada_Novo == registro) F_Nota_Entrada_Novo = nullptr;
                registro->Free();
            }
        } libera{registro};
        registro->ShowForm();
        // The handler is called directly with the button as its sender, as if the user had clicked
        // it.
        registro->B_ImportaXMLClick(*registro->B_ImportaXML);
        registro->Close();
    } else if (c == QLatin1String("TF_Titulo_Pagar")) {
        Mostra(F_Titulo_Pagar, modal, libera_);
    } else if (c == QLatin1String("TF_Titulo_Receber_Novo")) {
        Mostra(F_Titulo_Receber_Novo, modal, libera_);
    } else if (c == QLatin1String("TF_Recebimento_Titulo")) {
        Mostra(F_Recebimento_Titulo_Menu, modal, libera_);
    } else if (c == QLatin1String("TF_Instrucao_Titulo")) {
        Mostra(F_Instrucao_Titulo, modal, libera_);
    } else {
        throw rtl::Exception(QStringLiteral("the host creates no screen %1").arg(c));
    }
}

}  // namespace host
