// The payable-title editor's tab "Nota Entrada": the incoming invoices the title pays, and for the chosen
// one its attachments and its due dates.

#include <memory>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Builds the incoming-note tab once and refills it for the title open in MainTable.
// CriaNotasEntrada sets the query texts and creates the controls; AbreNotasEntrada then binds the
// title's key, opens the three queries and lays the tab out for an advance or for another title.
// The creation step must come first, because the AfterOpen handler and the layout code use the
// controls it makes. Q_NotaEntrada is the shared state: the grid shows it, the footer sums it, and
// both buttons act on its current row.
const char* const ColunasNota =
    "N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
    "       N.SEQUENCIAL_CATEGORIA_NOTA_ENT || ' - ' || C.DESCRICAO CATEGORIA, N.VALOR_TOTAL";

}  // namespace

void TF_Titulo_Pagar_Detalhe::CriaNotasEntrada(ui::TabSheet* aba) {
    // This list opens all three SELECTs of the union, so a column added to it stays aligned across
    // them. The columns after it are written per branch and have to keep the same number, order
    // and type.
    const QString colunas = QLatin1String(ColunasNota);
    // The alias matters in the first branch, since a union takes its column names from there; the
    // grid's ORDEM_COMPRA column depends on it. The settlement branch puts its own purchase order
    // and date in that place.
    const QString ordens = QStringLiteral(
        "SUBSTR(VELDA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250) ORDEM_COMPRA");
    // The note's own title, the notes of its due-date rows, and the notes of the cattle settlements it
    // pays; a settlement payment form is never listed the other two ways.
    Q_NotaEntrada.SQL().SetText(
        QStringLiteral("SELECT ") + colunas +
        QStringLiteral(", N.VALOR_TOTAL VALOR_PAGO,\n"
                       "       CASE WHEN T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
                       "                                                 WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                       "            THEN T.VALOR ELSE 0 END ADIANTAMENTO, ") +
        ordens +
        QStringLiteral("\n  FROM VELDA_FIN.TITULO_PAGAR T\n"
                       "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
                       "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
                       "                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                       "                    WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                       "UNION ALL\n"
                       "SELECT ") +
        colunas +
        QStringLiteral(", V.VALOR_PAGO,\n"
                       "       (SELECT NVL(SUM(V2.VALOR_PAGO), 0) FROM VELDA_MAT.VENCIMENTOS_NOTA V2\n"
                       "          JOIN VELDA_FIN.TITULO_PAGAR T2 ON T2.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR\n"
                       "         WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND T2.ORIGEM = 'A') ADIANTAMENTO, ") +
        ordens +
        QStringLiteral("\n  FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
                       "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n"
                       "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
                       " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                       "   AND NOT EXISTS (SELECT 1 FROM VELDA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                       "                    WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)\n"
                       "UNION ALL\n"
                       "SELECT ") +
        colunas +
        QStringLiteral(", N.VALOR_TOTAL, NVL(A.VALOR_ADIANTAMENTO, 0),\n"
                       "       A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(A.DATA, 'DD/MM/YYYY')\n"
                       "  FROM VELDA_PEC.ACERTO_FORMA_PAGAMENTO F\n"
                       "  JOIN VELDA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO\n"
                       "  JOIN VELDA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = F.ID_ACERTO\n"
                       "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA\n"
                       "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
                       " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
    // Runs at each opening, when the fields exist to be formatted. It uses buttons created further
    // down, so the query must stay closed until this method has finished.
    Q_NotaEntrada.AfterOpen = [this](data::Dataset& d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
            d.FieldByName(QLatin1String(c))->SetDisplayFormat(QStringLiteral(",0.00"));
        // Both buttons act on the current note, so a title without notes leaves them disabled.
        B_AnexosNotaEntrada->SetEnabled(!d.IsEmpty());
        SpeedButton6->SetEnabled(!d.IsEmpty());
    };
    cxGridNotaEntrada = new ui::DBGrid(this, QStringLiteral("cxGridNotaEntrada"), aba);
    cxGridNotaEntrada->SetBounds(8, 8, 620, 320);
    cxGridNotaEntrada->SetDataSource(&DS_NotaEntrada);
    cxGridNotaEntrada->SetReadOnly(true);
    cxGridNotaEntrada->SetOptions(cxGridNotaEntrada->Options() | ui::dgRowSelect);
    // The captions hold accented letters in UTF-8 and go through fromUtf8; the field names are
    // plain ASCII, for which QLatin1String is enough.
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"NOTA_ENTRADA", "Nota Entrada", 80}, std::tuple{"ESPECIE", "Espécie", 55},
          std::tuple{"SERIE", "Série", 45}, std::tuple{"DATA_ENTRADA", "Data Entrada", 80},
          std::tuple{"DATA_EMISSAO", "Data Emissão", 90}, std::tuple{"CATEGORIA", "Categoria", 120},
          std::tuple{"VALOR_TOTAL", "Valor Total", 90}, std::tuple{"VALOR_PAGO", "Valor Pago", 90},
          std::tuple{"ADIANTAMENTO", "Valor Adiantamento", 115}, std::tuple{"ORDEM_COMPRA", "Ordem Compra", 150}}) {
        auto* c = cxGridNotaEntrada->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    auto botao = [this, aba](const char* nome, const char* texto, int y) {
        auto* b = new ui::Button(this, QLatin1String(nome), aba);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(640, y, 100, 25);
        // Disabled from the start; the AfterOpen handler above enables the button once a note is
        // listed.
        b->SetEnabled(false);
        return b;
    };
    B_AnexosNotaEntrada = botao("B_AnexosNotaEntrada", " &Anexos", 8);
    SpeedButton6 = botao("SpeedButton6", "&Vencimentos", 38);
    B_AnexosNotaEntrada->OnClick = [this](ui::Component&) { B_AnexosNotaEntradaClick(); };
    SpeedButton6->OnClick = [this](ui::Component&) { SpeedButton6Click(); };
    auto* popup = new ui::PopupMenu(this, QStringLiteral("PopupNotaEntrada"));
    popup->AddItem(QStringLiteral("Vencimentos1"), QStringLiteral("&Vencimentos"), QStringLiteral("Alt+V"))->OnClick =
        [this](ui::Component&) {
            // Going through the button keeps one path for mouse and shortcut, and a disabled
            // button blocks the menu item too.
            if (SpeedButton6->Enabled()) SpeedButton6->Click();
        };
    cxGridNotaEntrada->SetPopupMenu(popup);
    // A double-click runs B_ModificaAnexosClick, as in the settled-titles grid below, and not the
    // handler of the tab's own attachments button.
    cxGridNotaEntrada->OnDblClick = [this](ui::Component&) { B_ModificaAnexosClick(); };
    lblTotalValorPago = new ui::Label(this, QStringLiteral("lblTotalValorPago"), aba);
    // A fixed width with right alignment keeps the sum's right edge in place whatever its length.
    // The bounds are left to AbreNotasEntrada, because they follow the grid's height.
    lblTotalValorPago->SetAutoSize(false);
    lblTotalValorPago->SetAlignment(ui::taRightJustify);

    // What an advance settled: the titles paid with it.
    Q_TipoBaixa.SQL().SetText(QStringLiteral(
        "SELECT A.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL, T.DATA_BAIXA, A.VALOR_PAGO\n"
        "  FROM VELDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO A\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\n"
        " WHERE A.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE\n"
        " ORDER BY A.SEQUENCIAL_TITULO_PAGAR"));
    Q_TipoBaixa.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_PAGO"))->SetDisplayFormat(QStringLiteral(",0.00"));
    };
    // An advance's compensation: its value, what notes, its occurrence and settled titles took, what came
    // back, and what is left.
    p_Total = new ui::Panel(this, QStringLiteral("p_Total"), aba);
    p_Total->SetCaption(QString());
    // Fits between the footer of the shortened note grid, which ends at 137, and the group box at
    // 208. With the tall grid it would lie over the notes, hence the hiding in AbreNotasEntrada.
    p_Total->SetBounds(8, 140, 620, 64);
    dbgTotal = new ui::DBGrid(this, QStringLiteral("dbgTotal"), p_Total);
    dbgTotal->SetBounds(4, 4, 612, 56);
    dbgTotal->SetDataSource(&Ds_Total);
    dbgTotal->SetReadOnly(true);
    for (const auto& [campo, titulo] :
         {std::pair{"VALOR_ADIANTAMENTO", "Valor Título"}, std::pair{"T_COMPENSADO", "Compensado"},
          std::pair{"T_RESARCIDO", "Ressarcido"}, std::pair{"SALDO", "Saldo"}}) {
        auto* c = dbgTotal->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = 140;
    }
    gbTipoBaixa = new ui::GroupBox(this, QStringLiteral("gbTipoBaixa"), aba);
    gbTipoBaixa->SetCaption(QStringLiteral("Tipo Baixa"));
    gbTipoBaixa->SetBounds(8, 208, 620, 124);
    cxGridTipoBaixa = new ui::DBGrid(this, QStringLiteral("cxGridTipoBaixa"), gbTipoBaixa);
    cxGridTipoBaixa->SetBounds(8, 18, 604, 78);
    cxGridTipoBaixa->SetDataSource(&DS_TipoBaixa);
    cxGridTipoBaixa->SetReadOnly(true);
    cxGridTipoBaixa->SetOptions(cxGridTipoBaixa->Options() | ui::dgRowSelect);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"SEQUENCIAL_TITULO_PAGAR", "Chave", 70}, std::tuple{"NUMERO_TITULO", "Número", 110},
          std::tuple{"RAZAO_SOCIAL", "Fornecedor", 220}, std::tuple{"DATA_BAIXA", "Data Baixa", 90},
          std::tuple{"VALOR_PAGO", "Valor Pago", 90}}) {
        auto* c = cxGridTipoBaixa->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    cxGridTipoBaixa->OnDblClick = [this](ui::Component&) { B_ModificaAnexosClick(); };
    lblTotalTipoBaixa = new ui::Label(this, QStringLiteral("lblTotalTipoBaixa"), gbTipoBaixa);
    lblTotalTipoBaixa->SetAutoSize(false);
    lblTotalTipoBaixa->SetAlignment(ui::taRightJustify);
    // Lines up with the grid above it: 462 + 150 = 612 is the grid's right edge (8 + 604), and 100
    // leaves 4 pixels below its bottom at 96.
    lblTotalTipoBaixa->SetBounds(462, 100, 150, 15);
}

namespace {
// A footer sum: every section of ",0.00;,0.00;,0.00" prints the amount the same way.
QString SomaRodape(data::Query& q, const char* campo) {
    // A closed or empty query gives a sum of zero, so the footer still shows an amount.
    double soma = 0;
    if (q.Active())
        for (q.First(); !q.Eof(); q.Next())
            soma = hostdb::decimal::add(soma, q.FieldByName(QLatin1String(campo))->AsFloat());
    // The loop moves the cursor of the very dataset the grid shows and ends past the last row;
    // going back to the first gives the user a current row again.
    if (q.Active()) q.First();
    return rtl::FormatFloat(QStringLiteral(",0.00;,0.00;,0.00"), soma);
}
}  // namespace

// Without an open title it returns at once and leaves the tab as it was. Otherwise it reloads
// everything, so it can be called again whenever the title changes.
void TF_Titulo_Pagar_Detalhe::AbreNotasEntrada() {
    if (!MainTable || !MainTable->Active()) return;
    // Closed before the new key is set, so that Open runs the query for this title and fires
    // AfterOpen again.
    Q_NotaEntrada.Close();
    Q_NotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_NotaEntrada.Open();
    // Has to follow Open, as SomaRodape returns zero for a closed query. It also leaves the first
    // note selected.
    lblTotalValorPago->SetCaption(SomaRodape(Q_NotaEntrada, "VALOR_PAGO"));
    // An advance shows under its notes what it settled; any other title its notes alone.
    const bool adiantamento = MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString() == QLatin1String("A");
    // This query and Q_Total run for any title, advance or not; just the visibility of their
    // controls depends on the origin.
    Q_TipoBaixa.Close();
    Q_TipoBaixa.ParamByName(QStringLiteral("CHAVE"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_TipoBaixa.Open();
    Q_Total.Close();
    Q_Total.ParamByName(QStringLiteral("CHAVE"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Total.Open();
    p_Total->SetVisible(adiantamento);
    gbTipoBaixa->SetVisible(adiantamento);
    lblTotalTipoBaixa->SetCaption(SomaRodape(Q_TipoBaixa, "VALOR_PAGO"));
    // For an advance the grid ends at 8 + 110 = 118 and its footer fills 122 to 137, just above
    // the panel at 140. Otherwise the grid ends at 304 and the footer fills 308 to 323.
    cxGridNotaEntrada->SetHeight(adiantamento ? 110 : 296);
    // Computed from the height just set, so the order of these two lines counts. The right edge,
    // 478 + 150 = 628, is that of the grid (8 + 620).
    lblTotalValorPago->SetBounds(478, cxGridNotaEntrada->Top() + cxGridNotaEntrada->Height() + 4, 150, 15);
}

// Tests the state again instead of relying on the disabled button, since the current note's key is
// read further down.
void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick() {
    if (!B_AnexosNotaEntrada->Enabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
    // The form is created without an owner, so this pointer destroys it on both ways out,
    // including the early return.
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> anexos(
        CriaForm<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr));
    // Abre loads the attachments for the note and reports whether the form is worth showing; on
    // false the user gets the message and the form stays hidden.
    if (!anexos->Abre(Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value())) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    anexos->ShowModal();
}

// Serves both the button and the Alt+V menu item, and opens the due dates of the current note.
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click() {
    if (!SpeedButton6->Enabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()) return;
    // A key below 1 is not taken as a note, and the click then ends without a message.
    if (Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat() < 1) return;
    std::unique_ptr<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> vencimentos(
        CriaForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(nullptr));
    // Set before ShowModal, because that call returns only when the user has closed the form.
    vencimentos->pb_Sequencial_Nota_Entrada =
        Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    vencimentos->ShowModal();
}
