// Tool buttons of the invoicing tab that open other screens for the ticked or current loading list: its
// orders, its freight, grouping lists, the zizevidi distribution and the marking for distribution.

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "logistics/freight/U_MultiCTe.h"
#include "sales/invoicing/U_DistribuicaoZizevidi.h"
#include "sales/invoicing/U_DistribuicaoZizevidiPeso.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Agrupar_Romaneios.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"

namespace {

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

}  // namespace

// Restarts the automatic search as the company wants it.
static void RetomaPesquisa(TF_Faturamento& tela) {
    // Only ever switches Timer1 on. With the parameters closed or empty, the column absent or its
    // value other than 1, the timer keeps the state the caller left it in. The callers here stop
    // Timer1 before opening a screen or writing, so for them that means the automatic search stays
    // off.
    if (!tela.Q_Parametros->Active() || tela.Q_Parametros->IsEmpty()) return;
    data::Field* f = tela.Q_Parametros->FindField(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"));
    if (f && f->AsInteger() == 1) tela.Timer1->SetEnabled(true);
}

// Needs exactly one ticked list; the current grid row plays no part. Both refusals come before
// Timer1 is stopped, so a refused click leaves the automatic search as it was. The code after them
// counts on Recusa not returning.
void TF_Faturamento::b_PedidosClick(ui::Component&) {
    const int marcados = QuantidadeRomaneiosSelecionados();
    if (marcados == 0) Recusa(QStringLiteral("Não foi selecionado um romaneio para exibir os pedidos."));
    if (marcados > 1) Recusa(QStringLiteral("É permitido selecionar apenas 1 romaneio para exibir os pedidos ."));
    Timer1->SetEnabled(false);
    auto& view = *cxGrid1DBTableView1;
    const int marca = cxRomaneio->Index();
    const int numero = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Index();
    QVariant romaneio;
    // Walks the rows that pass the grid filter and turns each position into a record index, since
    // Values is addressed by record: position 0 may be record 5. The isNull test in the condition
    // ends the loop as soon as a ticked row has given its number.
    for (int i = 0; i < view.DataController.FilteredRecordCount() && romaneio.isNull(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        if (view.DataController.Values(registro, marca).toInt() == 1) romaneio = view.DataController.Values(registro, numero);
    }
    {
        auto* detalhe = new TF_Faturamento_Detalhe(this);
        // The destructor frees the form at the end of the block, also when opening the query or
        // the screen throws.
        struct Libera {
            TF_Faturamento_Detalhe* f;
            ~Libera() { f->Free(); }
        } libera{detalhe};
        // Closed before the parameter changes, so that Open runs the query for the chosen list and
        // not for an earlier value.
        detalhe->Q_Pedido.Close();
        detalhe->Q_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(romaneio);
        detalhe->Q_Pedido.Open();
        detalhe->ShowModal();
    }
    RetomaPesquisa(*this);
}

// Works on the current row of Q_Romaneio, not on the ticks. The flag frete is true from before the
// detail screen is created until the invoicing controls have been set again, so code that runs in
// between can tell that the screen was opened from here.
void TF_Faturamento::b_freteClick(ui::Component&) {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    frete = true;
    grava_romaneio = false;
    Timer1->SetEnabled(false);
    // Read before the dataset is handed to the screen, so the count further down concerns the list
    // that was current at the click even if the cursor moves meanwhile.
    const double romaneio = Numero(*Q_Romaneio, QStringLiteral("SEQUENCIAL_ROMANEIO"));
    {
        struct Libera {
            // Frees through the global pointer, not the local variable, and does nothing when that
            // pointer is null. It is declared before the form is created, so it also runs if
            // AlteraRegistro throws.
            ~Libera() {
                if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->Free();
            }
        } libera;
        auto* detalhe = new TF_Faturamento_Detalhe_Romaneio(&ui::Application::Instance());
        detalhe->AlteraRegistro(Q_Romaneio);
    }
    // Invoicing needs something shipped, weighed or to invoice on the list or its child lists.
    const bool faturavel =
        faturamento::Valor(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = "
                           "P.SEQUENCIAL_PEDIDO JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                           "WHERE (R.SEQUENCIAL_ROMANEIO = :VALOR OR R.SEQUENCIAL_ROMANEIO_MESTRE = :VALOR) AND "
                           "(NVL(I.QUANTIDADE_PESO, 0) > 0 OR NVL(I.QUANTIDADE_EXPEDIDO, 0) > 0 OR "
                           "NVL(I.QUANTIDADE_FATURAR, 0) > 0)"),
            romaneio)
            .toInt() > 0;
    // One item with any of the three quantities above zero is enough, and NVL makes a null count
    // as 0. For example, list 100 has nothing weighed, but list 101 names 100 as its master and
    // has an item with 5 shipped: the count is 1 and invoicing is enabled. Both controls must get
    // the same state.
    b_faturar->SetEnabled(faturavel);
    Faturar1->SetEnabled(faturavel);
    RetomaPesquisa(*this);
    frete = false;
}

void TF_Faturamento::b_AgruparClick(ui::Component&) {
    // 1.
    if (QuantidadeRomaneiosSelecionados() == 0) Recusa(QStringLiteral("Selecione um romaneio para continuar."));
    if (ui::MessageDlg(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // 2.
    LimpaClausulaIn(14);
    // Emptied together with the stored selection 14, because the loop below fills both in step.
    // Rows left from an earlier click, including one that ended in a refusal, would otherwise join
    // this group.
    Q_AgruparRomaneios->EmptyTable();
    // 3. Every ticked list alike the first one, in grid order.
    auto& view = *cxGrid1DBTableView1;
    const int marca = cxRomaneio->Index();
    const int numero = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Index();
    // Kept because the Locate calls below move the cursor of Q_Romaneio; the last line of the
    // method uses it to return to the same list.
    const QVariant atual = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
    // The numbers are collected first, so that walking the grid is finished before Locate starts
    // to move the dataset.
    QList<QVariant> marcados;
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        if (view.DataController.Values(registro, marca).toInt() == 1) marcados << view.DataController.Values(registro, numero);
    }
    QVariant data, dataFaturamento, placa, veiculo, transportadora, motorista;
    bool primeiro = true;
    // Reads from whatever record Q_Romaneio stands on, so it is meaningful only after a successful
    // Locate.
    auto valor = [this](const char* campo) { return Q_Romaneio->FieldByName(QLatin1String(campo))->Value(); };
    // Compares as text, so null equals null and also equals an empty string. Two lists without a
    // plate match each other, while one with a plate and one without do not.
    auto igual = [](const QVariant& a, const QVariant& b) { return a.toString() == b.toString(); };
    for (const QVariant& romaneio : marcados) {
        // A ticked list that is not found in Q_Romaneio is skipped: it is neither checked nor
        // added to the group.
        if (!Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) continue;
        // The first list found sets the reference values. It therefore passes the six comparisons
        // below by itself, but can still fail the four rules on kind, MDF-e and master list.
        if (primeiro) {
            data = valor("DATA_ROMANEIO");
            dataFaturamento = valor("DATA_FATURAMENTO");
            placa = valor("PLACA_VEICULO");
            veiculo = valor("CODIGO_VEICULO");
            transportadora = valor("SEQUENCIAL_TRANSPORTADORA");
            motorista = valor("CODIGO_MOTORISTA");
            primeiro = false;
        }
        // Built anew for each list, from the current record. The order matters: when several rules
        // fail, the user sees the message of the first one.
        const std::pair<bool, const char*> regras[] = {
            {igual(valor("DATA_ROMANEIO"), data),
             "Para continuar todos os romaneios selecionados devem ser da mesma \"Data\"."},
            {igual(valor("DATA_FATURAMENTO"), dataFaturamento),
             "Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\"."},
            {igual(valor("PLACA_VEICULO"), placa),
             "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."},
            {igual(valor("CODIGO_VEICULO"), veiculo),
             "Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\"."},
            {igual(valor("SEQUENCIAL_TRANSPORTADORA"), transportadora),
             "Para continuar todos os romaneios selecionados devem ser a mesma \"Transportadora\"."},
            {igual(valor("CODIGO_MOTORISTA"), motorista),
             "Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\"."},
            {Texto(*Q_Romaneio, QStringLiteral("TIPO_ROMANEIO")) == QLatin1String("I"),
             "Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\"."},
            {Texto(*Q_Romaneio, QStringLiteral("ID_MDFE")).trimmed().isEmpty(),
             "Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado."},
            {Texto(*Q_Romaneio, QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE")).trimmed().isEmpty(),
             "Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\"."},
            {Texto(*Q_Romaneio, QStringLiteral("RM")) != QLatin1String("1"),
             "Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\"."}};
        for (const auto& [cumpre, mensagem] : regras) {
            if (cumpre) continue;
            // The lists before it stay selected, without holding the session's transaction.
            Data_Base().CommitAtOnce();
            Recusa(QString::fromUtf8(mensagem));
        }
        // Reached only when all the rules hold for this list. With 10, 11 and 12 ticked and
        // another plate on 12, lists 10 and 11 are already recorded when 12 is refused; the next
        // confirmed click clears them.
        InsereClausulaIn(14, romaneio.toDouble());
        Q_AgruparRomaneios->Append();
        // A column that Q_Romaneio lacks is left unfilled in the new row. The test covers the
        // source only, so Q_AgruparRomaneios has to have every column named here.
        for (const char* campo : {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_ROMANEIO", "PEDIDOS", "NOTAS_FISCAIS",
                                  "PLACA_VEICULO", "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL"})
            if (data::Field* f = Q_Romaneio->FindField(QLatin1String(campo)))
                Q_AgruparRomaneios->FieldByName(QLatin1String(campo))->SetValue(f->Value());
        Q_AgruparRomaneios->Post();
    }
    // The grouping screen only reads the selection; it commits its own writes.
    Data_Base().CommitAtOnce();
    // 4.
    {
        auto* agrupar = new TF_Faturamento_Agrupar_Romaneios(this);
        struct Libera {
            TF_Faturamento_Agrupar_Romaneios* f;
            ~Libera() { f->Free(); }
        } libera{agrupar};
        agrupar->ShowModal();
    }
    // Reopened to show what the grouping screen wrote, then moved back to the list that was
    // current before the loop.
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), atual);
}

void TF_Faturamento::b_distribuirClick(ui::Component&) {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    // Called before the mode is read, since the choice of screen below depends on what
    // Q_Parametros holds for the current list.
    ParametrosDoRomaneioAtual();
    const QString modo = Texto(*Q_Parametros, QStringLiteral("DISTRIBUICAO_ZIZEVIDI"));
    // By quantity ("A") or by weight ("M"); any other mode, the manual note screen.
    if (modo == QLatin1String("A") || modo == QLatin1String("M")) {
        // The cast gives both branches of the conditional one pointer type. It requires the weight
        // form to derive from TF_DistribuicaoZizevidi, through which either form is then shown and
        // freed.
        TF_DistribuicaoZizevidi* distribuicao =
            modo == QLatin1String("A")
                ? CriaForm<TF_DistribuicaoZizevidi>(&ui::Application::Instance())
                : static_cast<TF_DistribuicaoZizevidi*>(CriaForm<TF_DistribuicaoZizevidiPeso>(&ui::Application::Instance()));
        struct Libera {
            TF_DistribuicaoZizevidi* f;
            ~Libera() { f->Free(); }
        } libera{distribuicao};
        distribuicao->ShowModal();
        // This branch does not stop Timer1, so it leaves without RetomaPesquisa.
        return;
    }
    Timer1->SetEnabled(false);
    {
        auto* notas = new TF_Gera_Nota_Saida(this);
        struct Libera {
            TF_Gera_Nota_Saida* f;
            ~Libera() { f->Free(); }
        } libera{notas};
        notas->ShowModal();
    }
    RetomaPesquisa(*this);
}

// Marks the current row, not the ticked ones.
void TF_Faturamento::DistribuirClick(ui::Component&) {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    Timer1->SetEnabled(false);
    data::Query marca(&Data_Base(), QStringLiteral("Q_Distribuir"));
    marca.SQL().SetText(
        QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    marca.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetValue(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    marca.ExecSQL();
    // Committed before the search is run again, so the mark is permanent and the row is not kept
    // locked while the grid reloads.
    Data_Base().CommitAtOnce();
    B_Localiza->Click();
    RetomaPesquisa(*this);
}

namespace {

// The loading lists ticked in the grid, in grid order, with their kind.
QList<std::pair<QVariant, QString>> RomaneiosMarcados(TF_Faturamento& tela) {
    QList<std::pair<QVariant, QString>> r;
    auto& view = *tela.cxGrid1DBTableView1;
    const int marca = tela.cxRomaneio->Index();
    const int numero = view.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Index();
    const int tipo = view.GetColumnByFieldName(QStringLiteral("TIPO_ROMANEIO"))->Index();
    // Only rows that pass the grid filter are visited, so a ticked list hidden by the filter is
    // not returned. The order matters to the caller that takes the last entry.
    for (int i = 0; i < view.DataController.FilteredRecordCount(); ++i) {
        const int registro = view.DataController.FilteredRecordIndex(i);
        if (view.DataController.Values(registro, marca).toInt() == 1)
            r << std::make_pair(view.DataController.Values(registro, numero),
                                view.DataController.Values(registro, tipo).toString());
    }
    return r;
}

const char* const kNfesAutorizadas = "Para continuar todas as NFes devem estar na situação \"Autorizado\".";

}  // namespace

void TF_Faturamento::b_MonitoramentoClick(ui::Component&) {
    // 1. The last ticked list is the one monitored; every ticked one must be authorised.
    const auto marcados = RomaneiosMarcados(*this);
    if (marcados.isEmpty()) Recusa(QStringLiteral("Não foi selecionado um romaneio para realizar o monitoramento."));
    // The kind only has to contain the letter I. A single ticked list without it refuses the whole
    // click, even though just the last one is passed on.
    for (const auto& [romaneio, tipo] : marcados)
        if (!tipo.contains(QLatin1Char('I'))) Recusa(QString::fromUtf8(kNfesAutorizadas));
    // With 10, 11 and 12 ticked, 12 is taken. The list cannot be empty here because Recusa has
    // already ended the method in that case.
    const QVariant romaneio = marcados.last().first;
    // 2.
    if (!b_Monitoramento->Enabled()) return;
    auto* monitoramento = new TF_IntegracaoMonitoramentoViagens(&ui::Application::Instance());
    // Declared at method level, so the form is freed only after the search at the end has run.
    struct Libera {
        TF_IntegracaoMonitoramentoViagens* f;
        ~Libera() { f->Free(); }
    } libera{monitoramento};
    monitoramento->vCodigoEmpresa = EmpresaCombo();
    monitoramento->vSequencialRomaneio = romaneio;
    const QString layout = Texto(*Q_Parametros, QStringLiteral("LAYOUT_INTEGRACAO"));
    if (layout == QLatin1String("T")) {
        data::Query q(&Data_Base(), QStringLiteral("Q_StatusMonitoramento"));
        q.SQL().SetText(QStringLiteral("UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 0 "
                                       "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND STATUS_MONITORAMENTO = 'P'"));
        q.ParamByName(QStringLiteral("ROMANEIO"))->SetValue(romaneio);
        q.ExecSQL();
        // Committed before the screen opens, so no transaction of this update stays pending while
        // the user works in it.
        Data_Base().CommitAtOnce();
    } else if (layout == QLatin1String("X")) {
        // This layout only adjusts the form, and must do so before ShowModal. Any layout other
        // than these two opens the screen unchanged.
        monitoramento->vForm = QStringLiteral("Faturamento");
        monitoramento->btnCorrige->SetVisible(false);
        monitoramento->btnCancela->SetLeft(81);
    }
    // 3.
    monitoramento->ShowModal();
    // Repeats the search after the screen closes, so the grid shows the lists as they are now.
    B_Localiza->Click();
}

void TF_Faturamento::b_MultiCTeClick(ui::Component&) {
    const auto marcados = RomaneiosMarcados(*this);
    if (marcados.isEmpty()) Recusa(QStringLiteral("Não foi selecionado um romaneio para realizar a integração Multi CTe."));
    if (marcados.size() > 1)
        Recusa(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."));
    // Safe to take the first entry, as the two tests above leave exactly one ticked list.
    if (!marcados.first().second.contains(QLatin1Char('I'))) Recusa(QString::fromUtf8(kNfesAutorizadas));
    // Tested after the checks on the selection, so their messages appear even while the button is
    // disabled.
    if (!b_MultiCTe->Enabled()) return;
    auto* multi = new TF_MultiCTe(this);
    struct Libera {
        TF_MultiCTe* f;
        ~Libera() { f->Free(); }
    } libera{multi};
    multi->SequencialRomaneio = marcados.first().first.toDouble();
    multi->ShowModal();
}
