// "Pedido Sem Leitor" of companies in the business line "OUTR": per item the shipped quantity and the
// gross weight with packaging are typed; the packaging is deducted, the item written at once and the
// order's shipped flag recomputed.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

namespace {

// Keeps the typed rows of an editable grid in the dataset's cache and does the real writing in its
// post handlers: the one before the post updates the item with its own statement, the one after it
// counts the order's rows and sets the order's flag. CriaConsultasLorvane has to run before
// CriaPaginaLorvane, which binds controls to the data sources made there. AbreItensLorvane sets
// the list number that the later reopenings rely on. The select below feeds both the grid and the
// count, so a renamed column has to be followed in both.
const char* const kSqlItensLorvane =
    "SELECT I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, "
    "PR.DESCRICAO DESCRICAO_PRODUTO, I.TIPO_UNIDADE_MEDIDA, "
    "DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-') DESCRICAO_TIPO_UNIDADE_MEDIDA, "
    "I.QUANTIDADE QUANTIDADE_PEDIDO, I.EXPEDIDO, NVL(I.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDA, "
    "NVL(I.QUANTIDADE_PESO, 0) PESO_EXPEDIDO, NVL(I.QUANTIDADE_EXPEDIDO, 0) * NVL(E.PESO, 0) PESO_EMBALAGEM, "
    "NVL(I.QUANTIDADE_PESO, 0) + NVL(I.QUANTIDADE_EXPEDIDO, 0) * NVL(E.PESO, 0) PESO_BRUTO "
    "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "LEFT JOIN VELDA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM "
    "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.MODO_EMBARQUE = 'B' ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

}  // namespace

// Nothing is opened here: the queries only get their text and handlers, and the list number
// follows in AbreItensLorvane.
void TF_Faturamento_Detalhe_Romaneio::CriaConsultasLorvane() {
    Q_ItensSemLeitorLorvane = NovaConsulta(QStringLiteral("Q_ItensSemLeitorLorvane"));
    // Gross weight is worked out as net plus shipped quantity times packaging weight: 48 net, 10
    // pieces and 0.2 each give 2 of packaging and 50 gross. The outer join keeps products that
    // have no packaging, whose packaging weight then counts as 0.
    Q_ItensSemLeitorLorvane->SQL().SetText(QString::fromLatin1(kSqlItensLorvane));
    // Cached updates let the joined and calculated columns be edited in memory; the table itself
    // is written by the UPDATE in Q_ItensSemLeitorLorvaneBeforePost.
    Q_ItensSemLeitorLorvane->SetCachedUpdates(true);
    Q_ItensSemLeitorLorvane->AfterOpen = [](data::Dataset& d) {
        // The format depends on the unit of the row being drawn, so it is chosen at display time
        // and not by one fixed display format. A quantity of 12.5 gets three decimals when the
        // unit is 'P' and none otherwise; null shows as empty text.
        d.FieldByName(QStringLiteral("QUANTIDADE_PEDIDO"))->OnGetText = [&d](data::Field& f, QString& texto, bool) {
            // FormataQuantidadePedido: weight items with three decimals.
            const bool peso = d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("P");
            texto = f.IsNull() ? QString() : rtl::FormatFloat(peso ? QStringLiteral(",0.000") : QStringLiteral(",0"), f.AsFloat());
        };
        for (const char* campo : {"PESO_BRUTO", "PESO_EXPEDIDO", "PESO_EMBALAGEM"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.000"));
        d.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDA"))->SetDisplayFormat(QStringLiteral(",0"));
    };
    // Aborting cancels the insert silently, so the grid can change existing items but not append a
    // row.
    Q_ItensSemLeitorLorvane->BeforeInsert = [](data::Dataset&) { rtl::Abort(); };
    Q_ItensSemLeitorLorvane->BeforePost = [this](data::Dataset& d) { Q_ItensSemLeitorLorvaneBeforePost(d); };
    Q_ItensSemLeitorLorvane->AfterPost = [this](data::Dataset& d) { Q_ItensSemLeitorLorvaneAfterPost(d); };
    DS_ItensSemLeitorLorvane = NovaFonte(Q_ItensSemLeitorLorvane, QStringLiteral("DS_ItensSemLeitorLorvane"));

    Q_TotalItensLorvane = NovaConsulta(QStringLiteral("Q_TotalItensLorvane"));
    // The shipped sums are scalar subqueries because joining the lots to the items would repeat an
    // item's ordered quantity once per lot: 10 pieces in 3 lots would count as 30. The NVL on the
    // unit puts items without one into the units total; a plain comparison with null would drop
    // them from both totals.
    Q_TotalItensLorvane->SQL().SetText(QStringLiteral(
        "SELECT SUM(CASE WHEN NVL(I.TIPO_UNIDADE_MEDIDA, ' ') <> 'P' THEN I.QUANTIDADE ELSE 0 END) QUANTIDADE_PEDIDO_UND, "
        "SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE ELSE 0 END) QUANTIDADE_PEDIDO_PESO, "
        "NVL((SELECT SUM(L.QUANTIDADE) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L JOIN VELDA_VEN.ITEM_PEDIDO I2 "
        "ON I2.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO JOIN VELDA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = "
        "I2.SEQUENCIAL_PEDIDO WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), 0) QUANTIDADE_EXPEDIDO_UND, "
        "NVL((SELECT SUM(L.PESO) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L JOIN VELDA_VEN.ITEM_PEDIDO I2 "
        "ON I2.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO JOIN VELDA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = "
        "I2.SEQUENCIAL_PEDIDO WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO), 0) QUANTIDADE_EXPEDIDO_PESO "
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    Q_TotalItensLorvane->AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("QUANTIDADE_PEDIDO_UND"))->SetDisplayFormat(QStringLiteral(",0"));
        d.FieldByName(QStringLiteral("QUANTIDADE_PEDIDO_PESO"))->SetDisplayFormat(QStringLiteral(",0.000"));
        d.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO_UND"))->SetDisplayFormat(QStringLiteral(",0.00"));
        d.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO_PESO"))->SetDisplayFormat(QStringLiteral(",0.000"));
    };
    DS_TotalItensLorvane = NovaFonte(Q_TotalItensLorvane, QStringLiteral("DS_TotalItensLorvane"));

    // Built from the grid's own select, so that both count the same rows.
    Q_VerificaItensSemLeitorLorvane = NovaConsulta(QStringLiteral("Q_VerificaItensSemLeitorLorvane"));
    // The whole grid select becomes an inline view, so the outer query depends on its
    // SEQUENCIAL_PEDIDO and EXPEDIDO columns and needs both parameters. DECODE counts just the
    // rows flagged 1, so a null flag counts as not shipped, and NVL turns the null sum of an empty
    // set into 0.
    Q_VerificaItensSemLeitorLorvane->SQL().SetText(
        QStringLiteral("SELECT COUNT(*) TOTAL, NVL(SUM(DECODE(X.EXPEDIDO, 1, 1, 0)), 0) TOTAL_EXPEDIDO FROM (") +
        QString::fromLatin1(kSqlItensLorvane) + QStringLiteral(") X WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido"));

    Q_Pedido = NovaConsulta(QStringLiteral("Q_Pedido"));
    Q_Pedido->SQL().SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.ORDEM_CARREGAMENTO, C.RAZAO_SOCIAL NOME_CLIENTE, "
        "(SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) ITENS, "
        "(SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "AND I.EXPEDIDO = 1) ITENS_EXPEDIDOS, P.OBSERVACAO, P.EXPEDIDO FROM VELDA_VEN.PEDIDO P "
        "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    // The select of Q_Pedido has a join and counted columns, so this object supplies the UPDATE,
    // limited to columns of PEDIDO. The OLD_ parameter finds the row by the key it had when read.
    // The form's atualizacoes_ list owns the object; Upd_Pedido is a plain pointer into it.
    Upd_Pedido = atualizacoes_.emplace_back(std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_Pedido"))).get();
    Upd_Pedido->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO, NUMERO_PEDIDO = :NUMERO_PEDIDO, "
        "ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO, OBSERVACAO = :OBSERVACAO, EXPEDIDO = :EXPEDIDO "
        "WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    Q_Pedido->SetCachedUpdates(true);
    Q_Pedido->SetUpdateObject(Upd_Pedido);
}

// DS_ItensSemLeitorLorvane and DS_TotalItensLorvane must exist by now, because the grid and the
// total texts are bound to them here.
void TF_Faturamento_Detalhe_Romaneio::CriaPaginaLorvane() {
    grdItensLorvane = new ui::DBGrid(this, QStringLiteral("grdItensLorvane"), TabPedidoSemLeitorLorvane);
    grdItensLorvane->SetAlign(ui::alClient);
    struct Coluna {
        const char* campo;
        const char* titulo;
        bool editavel;
    };
    // Just the shipped quantity and the gross weight are open for typing; the packaging weight
    // follows from them when the row is posted.
    const Coluna colunas[] = {
        {"SEQUENCIAL_PEDIDO", "Pedido", false},          {"CODIGO_PRODUTO", "Produto", false},
        {"DESCRICAO_PRODUTO", "Descrição", false},       {"DESCRICAO_TIPO_UNIDADE_MEDIDA", "Und.", false},
        {"QUANTIDADE_PEDIDO", "Qtd. Pedido", false},     {"QUANTIDADE_EXPEDIDA", "Quantidade", true},
        {"PESO_EMBALAGEM", "Peso Embalagem", false},     {"PESO_BRUTO", "Expedido (Kg)", true},
    };
    for (const Coluna& c : colunas) {
        ui::DBGridColumn* col = grdItensLorvane->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        // The titles hold accented letters and are decoded as UTF-8, while the field names are
        // plain ASCII.
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->ReadOnly = !c.editavel;
    }
    grdItensLorvane->SetDataSource(DS_ItensSemLeitorLorvane);

    auto* total = new ui::Panel(this, QStringLiteral("pnlTotalLorvane"), TabPedidoSemLeitorLorvane);
    total->SetAlign(ui::alBottom);
    total->SetHeight(44);
    total->SetCaption(QStringLiteral("Total"));
    // Places one total bound to a column of the totals query. Ordered values stand at x 110 and
    // shipped ones at 210, with units on the upper line (y 4) and weight on the lower (y 24).
    auto texto = [this, total](const QString& nome, const QString& campo, int x, int y) {
        auto* t = new ui::DBText(this, nome, total);
        t->SetBounds(x, y, 90, 15);
        t->Bind(DS_TotalItensLorvane, campo);
        return t;
    };
    auto* und = new ui::Label(this, QStringLiteral("lblTotalUnd"), total);
    und->SetCaption(QStringLiteral("Und"));
    und->SetBounds(60, 4, 40, 15);
    auto* peso = new ui::Label(this, QStringLiteral("lblTotalPeso"), total);
    peso->SetCaption(QStringLiteral("Peso"));
    peso->SetBounds(60, 24, 40, 15);
    DBTextTotalPedidoUnd = texto(QStringLiteral("DBTextTotalPedidoUnd"), QStringLiteral("QUANTIDADE_PEDIDO_UND"), 110, 4);
    DBTextTotalExpedidoUnd = texto(QStringLiteral("DBTextTotalExpedidoUnd"), QStringLiteral("QUANTIDADE_EXPEDIDO_UND"), 210, 4);
    DBTextTotalPedidoPeso = texto(QStringLiteral("DBTextTotalPedidoPeso"), QStringLiteral("QUANTIDADE_PEDIDO_PESO"), 110, 24);
    DBTextTotalExpedidoPeso =
        texto(QStringLiteral("DBTextTotalExpedidoPeso"), QStringLiteral("QUANTIDADE_EXPEDIDO_PESO"), 210, 24);
}

// Loads the grid and the totals for the current list. Both parameters keep their value afterwards,
// which is why ReabreItensLorvane and the post handler can close and open without setting them
// again.
void TF_Faturamento_Detalhe_Romaneio::AbreItensLorvane() {
    Q_ItensSemLeitorLorvane->Close();
    Q_ItensSemLeitorLorvane->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_ItensSemLeitorLorvane->Open();
    Q_TotalItensLorvane->Close();
    Q_TotalItensLorvane->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_TotalItensLorvane->Open();
}

// Rereads the rows so that the calculated weights come from the database again, then returns to
// the same item, since reopening puts the cursor on the first row.
void TF_Faturamento_Detalhe_Romaneio::ReabreItensLorvane() {
    const QVariant item = Q_ItensSemLeitorLorvane->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    Q_ItensSemLeitorLorvane->Close();
    Q_ItensSemLeitorLorvane->Open();
    Q_ItensSemLeitorLorvane->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
}

// Posts each row again without typing, so that the stored gross weight follows the product's
// present packaging. With 48 net and 10 pieces, a packaging weight changed from 0.2 to 0.3 makes
// the reread gross 51; deducting 3 leaves the net at 48.
void TF_Faturamento_Detalhe_Romaneio::RegravaItensLorvane() {
    if (!TabPedidoSemLeitorLorvane->TabVisible() || PageControl1->ActivePage() != TabPedidoSemLeitorLorvane) return;
    AbreItensLorvane();
    data::Query& q = *Q_ItensSemLeitorLorvane;
    // The keys are collected before the first post, because walking the dataset itself would lose
    // its place when a post reopens it.
    QVariantList itens;
    for (q.First(); !q.Eof(); q.Next()) itens << q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value();
    // Each post reopens the grid; the rows are found again by their item.
    for (const QVariant& item : itens) {
        // An item that is gone after a reopening is passed over.
        if (!q.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item)) continue;
        q.Edit();
        q.Post();
    }
    Q_TotalItensLorvane->First();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLorvaneBeforePost(data::Dataset& ds) {
    // 1.
    ds.FieldByName(QStringLiteral("PESO_EXPEDIDO"))->SetValue(ds.FieldByName(QStringLiteral("PESO_BRUTO"))->Value());
    // 2.
    const double quantidade = Numero(ds, QStringLiteral("QUANTIDADE_EXPEDIDA"));
    // This check stands before the UPDATE, so a refused quantity leaves the item in the table
    // untouched.
    if (quantidade <= 0)
        Recusa(QStringLiteral("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"));
    // 3.
    const double embalagem =
        quantidade * faturamento::Valor(QStringLiteral("SELECT NVL(MAX(E.PESO), 0) FROM VELDA_VEN.PRODUTO P "
                                                       "JOIN VELDA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM "
                                                       "WHERE P.SEQUENCIAL_PRODUTO = :VALOR"),
                                        ds.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value())
                         .toDouble();
    // The MAX in the lookup returns a row even for a product without packaging, and NVL makes that
    // 0, so nothing is deducted.
    ds.FieldByName(QStringLiteral("PESO_EMBALAGEM"))->SetAsFloat(embalagem);
    // 4.
    const double bruto = Numero(ds, QStringLiteral("PESO_BRUTO"));
    data::Query u(&Data_Base(), QStringLiteral("Q_GravaItemLorvane"));
    u.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = :PESO, QUANTIDADE_EXPEDIDO = :QUANTIDADE, "
        "QUANTIDADE_FATURAR = :QUANTIDADE, QUANTIDADE_PESO_BRUTO = :BRUTO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"));
    // With no gross weight typed, the quantity stands in for both weights: 10 pieces and gross 0
    // store 10 and 10. Otherwise gross 50 with 2 of packaging stores 48 net and 50 gross.
    u.ParamByName(QStringLiteral("PESO"))->SetAsFloat(bruto == 0 ? quantidade : bruto - embalagem);
    u.ParamByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(quantidade);
    u.ParamByName(QStringLiteral("BRUTO"))->SetAsFloat(bruto == 0 ? quantidade : bruto);
    u.ParamByName(QStringLiteral("ITEM"))->SetValue(ds.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
    u.ExecSQL();
    // The item is committed before the totals are reread and before the after-post handler counts
    // the order's rows.
    Data_Base().CommitAtOnce();
    // 5.
    Q_TotalItensLorvane->Close();
    Q_TotalItensLorvane->Open();
}

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorLorvaneAfterPost(data::Dataset& ds) {
    // The order's key is copied first, since the reopening at the end replaces the rows behind ds.
    const QVariant pedido = ds.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    Q_VerificaItensSemLeitorLorvane->Close();
    Q_VerificaItensSemLeitorLorvane->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    Q_VerificaItensSemLeitorLorvane->ParamByName(QStringLiteral("sequencial_pedido"))->SetValue(pedido);
    Q_VerificaItensSemLeitorLorvane->Open();
    // One unshipped row is enough to keep the order open: 3 rows with 2 flagged give 0, 3 with 3
    // give 1.
    const bool falta = Numero(*Q_VerificaItensSemLeitorLorvane, QStringLiteral("TOTAL")) >
                       Numero(*Q_VerificaItensSemLeitorLorvane, QStringLiteral("TOTAL_EXPEDIDO"));
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    Q_Pedido->Open();
    Q_Pedido->Edit();
    Q_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(falta ? 0 : 1);
    Q_Pedido->Post();
    Q_Pedido->ApplyUpdates();
    Data_Base().CommitAtOnce({Q_Pedido});
    // This comes last because it closes the very dataset whose post is being handled.
    ReabreItensLorvane();
}
