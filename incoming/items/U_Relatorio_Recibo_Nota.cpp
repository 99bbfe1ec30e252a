/*
 * Lays out a landscape receipt for one incoming note and fills it from four queries. The
 * constructor sets the SQL, places the elements on the inherited bands and makes Q_Recibo the row
 * source. AbreConsultas then binds the same note number to the four queries and opens them. While
 * printing, the header band's hook walks the three list queries and writes their rows into labels,
 * whereas the item lines and the note's own fields come from Q_Recibo. The receiver label has no
 * query: its text must be set after AbreConsultas, which clears it.
 */
#include "incoming/items/U_Relatorio_Recibo_Nota.h"

#include <tuple>

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"

namespace {

// The receipt's queries, all by :sequencial_nota.
const char* const SqlRecibo =
    "SELECT N.NOTA_ENTRADA, N.CODIGO_FORNECEDOR, SUBSTR(F.RAZAO_SOCIAL, 1, 40) RAZAO_SOCIAL, "
    "N.DATA_ENTRADA,\n"
    "       I.CODIGO_MATERIAL, M.NOME, SUBSTR(I.UNIDADE_ENTRADA, 1, 3) UNIDADE_ENTRADA, I.QUANTIDADE_UND,\n"
    "       I.QUANTIDADE_CONFERIDA\n"
    "  FROM VELDA_MAT.ITEM_ENTRADA I, VELDA_MAT.NOTA_ENTRADA N, VELDA_MAT.FORNECEDOR F, VELDA_MAT.V_MATERIAL "
    "M\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    "   AND N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    " ORDER BY M.NOME";

// A note can deliver against several purchase orders, one row for each; the sort by year and then
// number is the order in which the header lists them.
const char* const SqlOrdemCompra =
    "SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA\n"
    "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE\n"
    " WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    " ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA";

// The join gives one row per order item, so DISTINCT is what keeps a user with three items from
// being named three times. The column must stay called USUARIO, because the header code reads this
// query and the approvers' query by that one name.
const char* const SqlExecutor =
    "SELECT DISTINCT IC.USUARIO\n"
    "  FROM VELDA_MAT.ITEM_COMPRA IC, VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
    " WHERE IC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA\n"
    "   AND IC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA\n"
    "   AND OE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    " ORDER BY IC.USUARIO";

// Only users the database knows may have approved.
const char* const SqlAutorizante =
    "SELECT DISTINCT U.USERNAME USUARIO\n"
    "  FROM ALL_USERS U, VELDA_MAT.ORDEM_COMPRA_ENTREGUE OE\n"
    " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota\n"
    "   AND ((VELDA_MAT.TIPO_ALCADA(OE.ANO_ORDEM_COMPRA, OE.NUMERO_ORDEM_COMPRA) = 'E'\n"
    "         AND U.USERNAME IN (SELECT UAE.USUARIO FROM VELDA_MAT.USUARIO_ALCADA_ESPECIAL UAE\n"
    "                             WHERE UAE.SEQUENCIAL_ALCADA_ESPECIAL =\n"
    "                                   VELDA_MAT.SEQUENCIAL_ALCADA(OE.ANO_ORDEM_COMPRA, "
    "OE.NUMERO_ORDEM_COMPRA)))\n"
    "     OR (VELDA_MAT.TIPO_ALCADA(OE.ANO_ORDEM_COMPRA, OE.NUMERO_ORDEM_COMPRA) = 'N'\n"
    "         AND U.USERNAME IN (SELECT UA.USUARIO FROM VELDA_MAT.USUARIO_ALCADA UA\n"
    "                             WHERE UA.SEQUENCIAL_ALCADA =\n"
    "                                   VELDA_MAT.SEQUENCIAL_ALCADA(OE.ANO_ORDEM_COMPRA, "
    "OE.NUMERO_ORDEM_COMPRA))))\n"
    " ORDER BY U.USERNAME";

}  // namespace

// QRBand1 is a reference to the inherited ColumnHeader band, not a band of its own, so what is
// added to it lands on the base's header. The four QRL_ pointers have no initialisers and hold
// nothing usable until the rotulo calls below assign them.
TF_Relatorio_Recibo_Nota::TF_Relatorio_Recibo_Nota()
    : TF_Relatorio_Default(QStringLiteral("F_Relatorio_Recibo_Nota")),
      Q_Recibo(&Data_Base(), QStringLiteral("Q_Recibo")),
      Q_Ordem_Compra(&Data_Base(), QStringLiteral("Q_Ordem_Compra")),
      Q_Executor(&Data_Base(), QStringLiteral("Q_Executor")),
      Q_Autorizante(&Data_Base(), QStringLiteral("Q_Autorizante")),
      QRBand1(ColumnHeader) {
    Q_Recibo.SQL().SetText(QString::fromUtf8(SqlRecibo));
    Q_Ordem_Compra.SQL().SetText(QString::fromUtf8(SqlOrdemCompra));
    Q_Executor.SQL().SetText(QString::fromUtf8(SqlExecutor));
    // The approver text picks its user table order by order: TIPO_ALCADA 'E' looks in
    // USUARIO_ALCADA_ESPECIAL and 'N' in USUARIO_ALCADA. Another value, or null, matches neither
    // branch, so such an order contributes no names.
    Q_Autorizante.SQL().SetText(QString::fromUtf8(SqlAutorizante));

    Title = QStringLiteral("Recibo Materiais");
    // The orientation is set before BandWidth() is read, because the shapes, the long labels and
    // the shift below are all sized from that width.
    Page.Orientation = report::TOrientation::Landscape;
    // The house header and footer stretched to the landscape width.
    const double largura = Page.BandWidth();
    QRLabel1->Caption = QStringLiteral("Recibo Materiais");
    QRLabel1->Width = largura - QRLabel1->Left;
    QRShape1->Width = largura;
    QRShape2->Width = largura;
    // The date and page elements move right by whatever the band has beyond 190, which keeps their
    // distance to the right edge. With a band width of 277, for example, each Left grows by 87.
    const double desloca = largura - 190.0;
    for (report::Element* e :
         {static_cast<report::Element*>(QRLabel5), static_cast<report::Element*>(QRSysData1),
          static_cast<report::Element*>(QRLabel6), static_cast<report::Element*>(QRSysData2)})
        e->Left += desloca;

    QRBand1.Name = QStringLiteral("QRBand1");
    // The height has to cover the lowest row of the header: the column titles start at 45 and are
    // 5 high, so they end at 50.
    QRBand1.Height = 52;
    // Returns the label so that the caller can keep the pointer or change its alignment. Captions
    // are bold by default; the labels that receive a value pass false.
    auto rotulo = [this](const QString& nome, const QString& texto, double left, double top, double width,
                         bool negrito = true) {
        auto* l = QRBand1.Add<report::Label>(nome, texto, left, top, width, 5.0);
        l->Font.setPointSize(9);
        l->Font.setBold(negrito);
        return l;
    };
    // Binds by column name to the report's row source, Q_Recibo. The note's columns repeat on each
    // item row, so the header shows the same values whichever row is current when a page starts.
    auto campo = [this](const QString& nome, const QString& coluna, double left, double top, double width) {
        auto* t = QRBand1.Add<report::DBText>(nome, coluna, left, top, width, 5.0);
        t->Font.setPointSize(9);
        return t;
    };
    rotulo(QStringLiteral("QRLabel2"), QStringLiteral("Nota:"), 0, 1, 12);
    campo(QStringLiteral("QRDBText1"), QStringLiteral("NOTA_ENTRADA"), 13, 1, 30);
    rotulo(QStringLiteral("QRLabel3"), QStringLiteral("Fornecedor:"), 50, 1, 22);
    // Right alignment makes the code end at 73 + 18 = 91, directly before the dash at 92 and the
    // name at 96, so the three read as one text whatever the length of the code.
    campo(QStringLiteral("QRDBText2"), QStringLiteral("CODIGO_FORNECEDOR"), 73, 1, 18)->Alignment =
        report::TAlignment::Right;
    rotulo(QStringLiteral("QRLabel7"), QStringLiteral("-"), 92, 1, 3, false);
    campo(QStringLiteral("QRDBText3"), QStringLiteral("RAZAO_SOCIAL"), 96, 1, 100);
    rotulo(QStringLiteral("QRLabel8"), QStringLiteral("Dt. Entrada:"), 205, 1, 24);
    campo(QStringLiteral("QRDBText4"), QStringLiteral("DATA_ENTRADA"), 230, 1, 40)->DisplayFormat =
        QStringLiteral("dd/mm/yyyy");
    rotulo(QStringLiteral("QRLabel9"), QStringLiteral("O.C.:"), 0, 8, 12);
    // Starts empty and takes the rest of the band, since the number of orders is not known until
    // the rows are read.
    QRL_OrdemCompra = rotulo(QStringLiteral("QRL_OrdemCompra"), QString(), 13, 8, largura - 13, false);
    rotulo(QStringLiteral("QRLabel10"), QStringLiteral("Autorizante Compra:"), 0, 15, 38);
    QRL_Autorizante = rotulo(QStringLiteral("QRL_Autorizante"), QString(), 39, 15, largura - 39, false);
    rotulo(QStringLiteral("QRLabel11"), QStringLiteral("Executor Compra:"), 0, 22, 38);
    QRL_Executor = rotulo(QStringLiteral("QRL_Executor"), QString(), 39, 22, largura - 39, false);
    rotulo(QStringLiteral("QRLabel12"), QStringLiteral("Receptor Compra:"), 0, 29, 38);
    QRL_Receptor = rotulo(QStringLiteral("QRL_Receptor"), QString(), 39, 29, largura - 39, false);
    auto* itens = rotulo(QStringLiteral("QRLabel13"), QStringLiteral("Itens"), 0, 37, 30);
    itens->Font.setPointSize(10);
    QRBand1.Add<report::Shape>(QStringLiteral("QRShape3"), 0.0, 42.5, largura, 0.3);
    // These titles repeat the left positions of the detail fields further down (0, 24, 170, 190,
    // 235), so a column has to be moved in both places. The quantity titles also share the fields'
    // widths, which puts both right edges at 226 and 275.
    rotulo(QStringLiteral("QRLabel14"), QStringLiteral("Código"), 0, 45, 20);
    rotulo(QStringLiteral("QRLabel15"), QStringLiteral("Material"), 24, 45, 40);
    rotulo(QStringLiteral("QRLabel16"), QStringLiteral("Und."), 170, 45, 12);
    rotulo(QStringLiteral("QRLabel17"), QStringLiteral("Qtd. Nota"), 190, 45, 36)->Alignment =
        report::TAlignment::Right;
    rotulo(QStringLiteral("QRLabel18"), QStringLiteral("Qtd. Conferida"), 235, 45, 40)->Alignment =
        report::TAlignment::Right;
    // The hook captures this, so the report must stay alive and at the same address for as long as
    // the band can print.
    QRBand1.BeforePrint = [this](report::Band& b) { QRBand1BeforePrint(b); };

    Detail.Name = QStringLiteral("QRBand3");
    Detail.Height = 6;
    auto linha = [this](const QString& nome, const QString& coluna, double left, double width) {
        auto* t = Detail.Add<report::DBText>(nome, coluna, left, 0.5, width, 5.0);
        t->Font.setPointSize(9);
        return t;
    };
    linha(QStringLiteral("QRDBText5"), QStringLiteral("CODIGO_MATERIAL"), 0, 20)->Alignment =
        report::TAlignment::Right;
    linha(QStringLiteral("QRDBText6"), QStringLiteral("NOME"), 24, 142);
    linha(QStringLiteral("QRDBText7"), QStringLiteral("UNIDADE_ENTRADA"), 170, 15);
    // Both quantities get the same right alignment and two-decimal mask, so the noted and the
    // checked figure can be compared digit by digit.
    for (auto [nome, coluna, left, width] : {std::tuple{"QRDBText8", "QUANTIDADE_UND", 190.0, 36.0},
                                             std::tuple{"QRDBText9", "QUANTIDADE_CONFERIDA", 235.0, 40.0}}) {
        auto* t = linha(QLatin1String(nome), QLatin1String(coluna), left, width);
        t->Alignment = report::TAlignment::Right;
        t->DisplayFormat = QStringLiteral("###,###,##0.00");
    }
    // Only Q_Recibo drives the detail band, one line per row; the other three queries are stepped
    // by hand in QRBand1BeforePrint.
    SetDataPipeline(report::PipelineDe(Q_Recibo));
}

// Can be called again for another note on the same object. The labels are blanked before the
// queries run, so a query that fails to open leaves no names from the earlier note on the receipt.
void TF_Relatorio_Recibo_Nota::AbreConsultas(int sequencialNota) {
    for (report::Label* l : {QRL_OrdemCompra, QRL_Autorizante, QRL_Executor, QRL_Receptor})
        l->Caption.clear();
    for (data::Query* q : {&Q_Recibo, &Q_Ordem_Compra, &Q_Executor, &Q_Autorizante}) {
        // The parameter is changed while the query is closed, and the new Open fetches the rows
        // for it. One loop can serve all four because each text uses the same parameter name.
        q->Close();
        q->ParamByName(QStringLiteral("sequencial_nota"))->SetAsInteger(sequencialNota);
        q->Open();
    }
}

// Builds the texts in fresh local strings and then replaces the captions, so running again for
// another page or copy does not append the lists twice. Orders 15 of 2023 and 7 of 2024 give
// "15/2023; 7/2024; ", with the closing separator kept. A query that is not open gives an empty
// text.
void TF_Relatorio_Recibo_Nota::QRBand1BeforePrint(report::Band&) {
    QString ordens;
    // First() is needed because the previous run left the cursor at the end; without it the second
    // page would show no orders.
    if (Q_Ordem_Compra.Active())
        for (Q_Ordem_Compra.First(); !Q_Ordem_Compra.Eof(); Q_Ordem_Compra.Next())
            ordens += Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString() +
                      QLatin1Char('/') +
                      Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsString() +
                      QStringLiteral("; ");
    // Takes the query by reference, so it moves the cursor of the member itself. Names are trimmed
    // so that padding does not end up before the separator.
    auto usuarios = [](data::Query& q) {
        QString lista;
        if (q.Active())
            for (q.First(); !q.Eof(); q.Next())
                lista +=
                    q.FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed() + QStringLiteral("; ");
        return lista;
    };
    QRL_OrdemCompra->Caption = ordens;
    QRL_Autorizante->Caption = usuarios(Q_Autorizante);
    QRL_Executor->Caption = usuarios(Q_Executor);
}

void TF_Relatorio_Recibo_Nota::Imprime() {
    // A count of zero or less still prints once. Each copy is a complete print run, so three
    // copies come out as three whole receipts, not as each page three times.
    for (int i = 0; i < qMax(1, Copias); ++i) PrintToPrinter(PrinterName);
}
