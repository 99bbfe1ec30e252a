// TF_eDoc: the delivery receipts (two copies per page, thirteen item lines each, the totals and the
// payment receipt on the note's last page), the stub list of the selected NF-e and the fuelling orders
// of the trips of the selected CT-e.

#include <QDateTime>
#include <memory>
#include <vector>

#include "core/U_Preview.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/printing/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The note's item lines, numbered in their order: automatic invoicing reads the shipped products,
// manual notes their own items. Weight units count the shipped quantity as volumes and the item
// quantity as weight, other units the reverse; the value is the item quantity at the unit price plus
// the ICMS-ST. FILTRO names the notes.
QString LinhasComprovante(const QString& filtro) {
    // FILTRO goes into both halves of the UNION ALL, so it may name only alias S, which both of
    // them have, and a parameter in it appears twice in the text. A null ORIGEM counts as 'A'.
    // LINHA restarts at 1 for each note and QTDE_ITENS repeats the note's count on every line, so
    // callers can cut pages without a second query. A KG item with PESO 4, QUANTIDADE 80.5, unit
    // price 10 and ICMS-ST 2 gives VOLUMES 4, PESO 80.5 and VALOR_TOTAL 807.
    return QStringLiteral(
               "SELECT X.*, ROW_NUMBER() OVER (PARTITION BY X.ID_NOTA_FISCAL ORDER BY X.ORDEM) LINHA, "
               "COUNT(*) OVER (PARTITION BY X.ID_NOTA_FISCAL) QTDE_ITENS FROM ("
               "SELECT S.ID_NOTA_FISCAL, I.ID_ITEM_SAIDA_PRODUTO ORDEM, S.SEQUENCIAL_PEDIDO, P.CODIGO_PRODUTO, "
               "P.DESCRICAO, I.CODIGO_UNIDADE_MEDIDA UNIDADE, "
               "CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END VOLUMES, "
               "CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.QUANTIDADE, 0) ELSE NVL(I.PESO, 0) END PESO, "
               "I.VALOR_UNITARIO, ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) + NVL(I.VALOR_ICMS_ST, 0), 2) "
               "VALOR_TOTAL FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO I "
               "ON I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA LEFT JOIN VELDA_VEN.PRODUTO P "
               "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE NVL(S.ORIGEM, 'A') = 'A' AND ") +
           filtro +
           QStringLiteral(
               " UNION ALL "
               "SELECT S.ID_NOTA_FISCAL, I.SEQUENCIAL_ITEM_NOTA_SERVICO, S.SEQUENCIAL_PEDIDO, I.CODIGO_PRODUTO, "
               "I.DESCRICAO, I.CODIGO_UNIDADE_MEDIDA, "
               "CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END, "
               "CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.QUANTIDADE, 0) ELSE NVL(I.PESO, 0) END, "
               "I.VALOR_UNITARIO, ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) + NVL(I.VALOR_ICMS_ST, 0), 2) "
               "FROM VELDA_MAT.NOTA_SAIDA S JOIN VELDA_MAT.ITEM_NOTA_SERVICO I "
               "ON I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA WHERE S.ORIGEM = 'M' AND ") +
           filtro + QStringLiteral(") X");
}

// Reads the current row of the dataset as text. The caller must have opened it and placed it on
// the wanted row.
QString Valor(data::Dataset& d, const char* campo) {
    return d.FieldByName(QString::fromLatin1(campo))->AsString();
}

// Adds a 7-point label to the band and returns it, so that a caller can keep the pointer and
// change its caption, visibility or place while the report prints. Labels created with an empty
// text are filled that way.
report::Label* Rotulo(report::Band& b, const QString& nome, const QString& texto, double x, double y, double w,
                      double h = 4.5, bool negrito = false) {
    auto* l = b.Add<report::Label>(nome, texto, x, y, w, h);
    l->Font.setPointSize(7);
    l->Font.setBold(negrito);
    return l;
}

// The element is named "db" plus the field. The stub list finds its value and date texts by that
// name to set their formats, so the prefix can't change here alone. Two texts of the same field in
// one band would share a name.
report::DBText* Texto(report::Band& b, const QString& campo, double x, double y, double w, double h = 4.5) {
    auto* t = b.Add<report::DBText>(QStringLiteral("db") + campo, campo, x, y, w, h);
    t->Font.setPointSize(7);
    return t;
}

}  // namespace

// Declared ahead because imprimeComprovante calls it before its definition further down.
static void montaRastreabilidade(report::Report& r, data::Query& Q);

// ---------------------------------------------------------------- receipt request

int TF_eDoc::geraDocSemValidadeFiscal(int id_nota_fiscal) {
    // The note's own order category wins over the category of its order. The category is an inner
    // join, so a note with neither returns no row and the answer is 0, the same as a category
    // whose flag is null.
    data::Query q(&Data_Base());
    q.SQL().Add(QStringLiteral(
        "SELECT NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA FROM VELDA_MAT.NOTA_SAIDA S LEFT JOIN VELDA_VEN.PEDIDO P "
        "ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "NVL(S.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO) WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(id_nota_fiscal);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("GERA"))->AsInteger();
}

void TF_eDoc::btnComprovanteClick(ui::Component&) {
    try {
        // selecionarNFe hands back the selection as a query. The loop below walks it, while the
        // receipts themselves take their notes from key 1 of CLAUSULA_IN.
        data::Query& selecao = *selecionarNFe();
        if (selecao.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"), ui::mtWarning,
                           {ui::mbOK});
            return;
        }
        QString recusados;
        QList<double> aceitas;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString situacao = Valor(selecao, "SITUACAO");
            const int id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
            // A note is refused only when all the conditions hold: its situation is neither "A"
            // nor "C", its FORMA_EMISSAO is 1 and its category does not ask for a document without
            // fiscal value. The category comes last because it costs a query per note, which the
            // short circuit spares for the others. A note in another situation with FORMA_EMISSAO
            // 2 is therefore accepted.
            if (situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
                selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1 && geraDocSemValidadeFiscal(id) == 0) {
                if (!recusados.isEmpty()) recusados += QStringLiteral(", ");
                recusados += Valor(selecao, "NUMERO_DOCUMENTO");
            } else {
                aceitas << id;
            }
        }
        // Built once for both warnings below. With no refused note the list in it is empty, and
        // neither branch shows it, since an accepted list that is empty means that every note was
        // refused.
        const QString frase = QStringLiteral("Os Documentos ") + recusados +
                              QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                             "Denegados!");
        if (aceitas.isEmpty()) {
            ui::MessageDlg(frase, ui::mtWarning, {ui::mbOK});
            return;
        }
        if (!recusados.isEmpty()) {
            // The others are printed, as the warning says: the selection keeps only them.
            ui::MessageDlg(frase + QStringLiteral("\r\nOS outros Documentos Selecionados foram impressos!"), ui::mtWarning,
                           {ui::mbOK});
            // Key 1 is rewritten only when something was refused. With five notes selected and two
            // refused, it is cleared and receives the three accepted ids; with none refused it
            // stays as it was.
            LimpaClausulaIn(1);
            for (double id : aceitas) InsereClausulaIn(1, id);
        }
        // imprimeComprovante adds the orders to key 13 without clearing it first, so the key has
        // to be emptied here. Numbers left from an earlier print would bring foreign batches into
        // the traceability page and could suppress the payment receipt.
        LimpaClausulaIn(13);
        // The selection is the session's own: committed before the dialog, which only reads it.
        Data_Base().CommitAtOnce();
        // The dialog stays alive until both prints are done, because its check boxes and
        // vVisualiza are read after it closes. The pointer also frees it when a print throws.
        std::unique_ptr<TF_eDoc_Impressao_Comprovantes> dialogo(new TF_eDoc_Impressao_Comprovantes(this));
        if (dialogo->ShowModal() == ui::mrOk) {
            // Both boxes may be ticked, and the receipts must come first. They read key 13 as
            // order numbers, while the stub list clears that key and fills it with note ids. In
            // the reverse order those note ids would be taken for orders.
            if (dialogo->cbxComprovanteEntrega->Checked()) imprimeComprovante(13, dialogo->vVisualiza);
            if (dialogo->cbxRelacaoCanhotos->Checked()) imprimeRelacaoCanhotos(dialogo->vVisualiza);
        }
    } catch (const std::exception&) {
        // A failed receipt print ends without a further message.
    }
}

// ---------------------------------------------------------------- receipts

void TF_eDoc::imprimeComprovante(int linhas, bool Visualiza) {
    // One row per block of lines and per copy, and each row prints one detail band. A note of 30
    // items with LINHAS 13 gives QUEBRA 1, 2 and 3, with the ranges 1 to 13, 14 to 26 and 27 to
    // 39, and QUEBRA_FINAL is TRUNC(29 / 13) + 1 = 3. With the two copies that makes six rows. VIA
    // is last in the order, so both copies of the same block follow each other.
    data::Query Q_ComprovanteQuebra(&Data_Base(), QStringLiteral("Q_ComprovanteQuebra"));
    Q_ComprovanteQuebra.SQL().Add(
        QStringLiteral("SELECT Q.ID_NOTA_FISCAL, Q.QUEBRA, Q.QUEBRA_FINAL, Q.QUEBRA * :LINHAS - (:LINHAS - 1) "
                       "INICIO_SELECAO, Q.QUEBRA * :LINHAS FIM_SELECAO, V.VIA FROM (SELECT DISTINCT L.ID_NOTA_FISCAL, "
                       "TRUNC((L.LINHA - 1) / :LINHAS) + 1 QUEBRA, TRUNC((L.QTDE_ITENS - 1) / 13) + 1 QUEBRA_FINAL FROM (") +
        LinhasComprovante(QStringLiteral("S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)")) +
        QStringLiteral(") L) Q, (SELECT 1 VIA FROM DUAL UNION ALL SELECT 2 VIA FROM DUAL) V "
                       "ORDER BY Q.ID_NOTA_FISCAL, Q.QUEBRA, V.VIA"));
    // LINHAS has to match the thirteen item places of the band and the 13 in QUEBRA_FINAL, as it
    // does in the call from btnComprovanteClick. Another block size needs all three changed
    // together.
    Q_ComprovanteQuebra.ParamByName(QStringLiteral("LINHAS"))->SetAsInteger(linhas);
    Q_ComprovanteQuebra.Open();

    data::Query Q_Comprovante(&Data_Base(), QStringLiteral("Q_Comprovante"));
    Q_Comprovante.SQL().Add(QStringLiteral("SELECT * FROM (") + LinhasComprovante(QStringLiteral("S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL")) +
                            QStringLiteral(") WHERE LINHA BETWEEN :INICIO AND :FIM ORDER BY LINHA"));
    // The heading data of one note. Issuer, customer, order, category and payment condition are
    // left joins, so a note lacking one of them still prints, with that part blank. For category
    // and condition the note's own value comes before that of the order.
    data::Query Q_ComprovanteNota(&Data_Base(), QStringLiteral("Q_ComprovanteNota"));
    Q_ComprovanteNota.SQL().Add(QStringLiteral(
        "SELECT EM.RAZAO_SOCIAL EMITENTE, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO, "
        "E.CODIGO_CLIENTE || ' - ' || E.RAZAO_SOCIAL CLIENTE, E.RAZAO_SOCIAL NOME_CLIENTE, E.CPF_CNPJ, "
        "E.NOME_FANTASIA, E.ENDERECO || ', ' || E.NUMERO ENDERECO1, 'CEP ' || E.CEP || ' ' || E.BAIRRO || ' ' || E.UF "
        "ENDERECO2, E.TELEFONE, N.DATA_EMISSAO, PE.NUMERO_PEDIDO, CP.DESCRICAO CATEGORIA, CPG.DESCRICAO CONDICAO, "
        "S.SEQUENCIAL_ROMANEIO, S.SEQUENCIAL_NOTA_SAIDA FROM VELDA_NFE.NOTA_FISCAL N "
        "JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "LEFT JOIN VELDA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST "
        "LEFT JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO "
        "LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "NVL(S.SEQUENCIAL_CATEGORIA_PEDIDO, PE.SEQUENCIAL_CATEGORIA_PEDIDO) "
        "LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = "
        "NVL(S.SEQUENCIAL_CONDICAO_PAGAMENTO, PE.SEQUENCIAL_CONDICAO_PAGAMENTO) "
        "WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
    // Sums over the whole note, not over the block being printed, and from the same item query as
    // the lines, so the totals use the same volumes, weights and rounded values that the lines
    // show.
    data::Query Q_ComprovanteTotal(&Data_Base(), QStringLiteral("Q_ComprovanteTotal"));
    Q_ComprovanteTotal.SQL().Add(QStringLiteral("SELECT COUNT(*) ITENS, SUM(VOLUMES) TOTAL_VOLUMES, SUM(PESO) TOTAL_PESO, "
                                                "SUM(VALOR_TOTAL) TOTAL_VALOR FROM (") +
                                 LinhasComprovante(QStringLiteral("S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL")) + QStringLiteral(")"));
    // The receivables of the note, reached through its outgoing-note records and sorted by due
    // date.
    data::Query Q_ComprovanteTitulos(&Data_Base(), QStringLiteral("Q_ComprovanteTitulos"));
    Q_ComprovanteTitulos.SQL().Add(QStringLiteral(
        "SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR FROM VELDA_FIN.TITULO_RECEBER T "
        "WHERE T.SEQUENCIAL_NOTA_SAIDA IN (SELECT S.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA S "
        "WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"));

    // The orders of the notes' first lines name the batches of the traceability page. They are listed
    // before the pages are made, so that the payment receipt knows whether that page follows.
    {
        // Taking LINHA = 1 keeps one order per note, and DISTINCT keeps an order shared by several
        // notes from entering the key twice. Notes without an order add nothing, so a selection
        // made only of these leaves key 13 empty and has no traceability page.
        data::Query pedidos(&Data_Base());
        pedidos.SQL().Add(QStringLiteral("SELECT DISTINCT SEQUENCIAL_PEDIDO FROM (") +
                          LinhasComprovante(QStringLiteral(
                              "S.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)")) +
                          QStringLiteral(") WHERE LINHA = 1 AND SEQUENCIAL_PEDIDO IS NOT NULL"));
        pedidos.Open();
        for (; !pedidos.Eof(); pedidos.Next())
            InsereClausulaIn(13, pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
        Data_Base().CommitAtOnce();
    }
    // PRIMEIRO and ULTIMO mark the edges of each customer's group, which the detail band uses to
    // open and close it. A customer with three batches gets 1/0, 0/0 and 0/1, one with a single
    // batch gets 1/1. The last condition drops the orders of companies whose parameter is off or
    // null, so the result can be empty even when the orders have batches.
    data::Query Q_ComprovanteRastreabilidade(&Data_Base(), QStringLiteral("Q_ComprovanteRastreabilidade"));
    Q_ComprovanteRastreabilidade.SQL().Add(QStringLiteral(
        "SELECT X.*, CASE WHEN ROW_NUMBER() OVER (PARTITION BY X.CODIGO_CLIENTE ORDER BY X.SEQUENCIA_ABATE, X.ORDEM) = 1 "
        "THEN 1 ELSE 0 END PRIMEIRO, CASE WHEN ROW_NUMBER() OVER (PARTITION BY X.CODIGO_CLIENTE ORDER BY "
        "X.SEQUENCIA_ABATE DESC, X.ORDEM DESC) = 1 THEN 1 ELSE 0 END ULTIMO FROM ("
        "SELECT P.CODIGO_CLIENTE, C.RAZAO_SOCIAL CLIENTE, L.ESPECIE_ABATE, L.SEQUENCIA_ABATE, LA.DATA_ABATE, "
        "L.QUANTIDADE, PR.DESCRICAO PRODUTO, L.PESO, I.VALOR_UNITARIO, ROUND(NVL(L.PESO, 0) * NVL(I.VALOR_UNITARIO, 0), 2) "
        "VALOR_TOTAL, NVL(L.ID_ITEM_PEDIDO_LOTE, 0) ORDEM FROM VELDA_VEN.ITEM_PEDIDO_LOTE L "
        "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
        "JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "LEFT JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO) "
        "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 13) "
        "AND NVL(PV.IMP_RASTREAB_COMPROV_ENTREGA, 0) = 1) X ORDER BY X.CLIENTE, X.SEQUENCIA_ABATE, X.ORDEM"));
    // Opened now, ahead of the report, because the emptiness of this query decides the payment
    // receipt below. The summary band opens it again when it prints.
    Q_ComprovanteRastreabilidade.Open();
    // The payment receipt goes with the receipts only when no traceability page follows.
    const bool recibo = Q_ComprovanteRastreabilidade.IsEmpty() &&
                        parametroVenda(empresaAtiva(), QStringLiteral("IMPRIME_RECIBO_PGTO_ENTREGA")) == 1;

    // Declared after the queries on purpose: locals are destroyed in reverse order, so the report
    // and its handlers go before the queries they refer to.
    report::Report ppComprovante(QStringLiteral("ppComprovante"));
    ppComprovante.Title = QStringLiteral("Comprovante de Entrega");
    ppComprovante.Page.TopMargin = ppComprovante.Page.BottomMargin = 8;
    ppComprovante.SetDataPipeline(report::PipelineDe(Q_ComprovanteQuebra));
    report::Band& d = ppComprovante.Detail;
    d.Name = QStringLiteral("ppDetailBand8");
    // Two bands of 140 and the two margins of 8 add up to 296, just within the 297 of an A4 sheet.
    // A taller band or margin would push the second copy onto a page of its own.
    d.Height = 140;
    // Header of the copy.
    auto* emitente = Rotulo(d, QStringLiteral("lblEmitente"), QString(), 0, 0, 110, 5, true);
    Rotulo(d, QStringLiteral("lblTituloComprovante"), QStringLiteral("COMPROVANTE DE ENTREGA"), 112, 0, 45, 5, true);
    auto* via = Rotulo(d, QStringLiteral("lblVia"), QString(), 158, 0, 15, 5, true);
    auto* pagina = Rotulo(d, QStringLiteral("lblPagina"), QString(), 174, 0, 16, 5);
    auto* documento = Rotulo(d, QStringLiteral("lblDocumento"), QString(), 0, 6, 60);
    auto* emissao = Rotulo(d, QStringLiteral("lblEmissao"), QString(), 62, 6, 40);
    auto* pedido = Rotulo(d, QStringLiteral("lblPedido"), QString(), 104, 6, 40);
    auto* romaneio = Rotulo(d, QStringLiteral("lblRomaneio"), QString(), 146, 6, 44);
    auto* cliente = Rotulo(d, QStringLiteral("lblCliente"), QString(), 0, 11, 120);
    auto* fantasia = Rotulo(d, QStringLiteral("lblFantasia"), QString(), 122, 11, 68);
    auto* endereco1 = Rotulo(d, QStringLiteral("lblEndereco1"), QString(), 0, 16, 120);
    auto* telefone = Rotulo(d, QStringLiteral("lblTelefone"), QString(), 122, 16, 68);
    auto* endereco2 = Rotulo(d, QStringLiteral("lblEndereco2"), QString(), 0, 21, 120);
    auto* categoria = Rotulo(d, QStringLiteral("lblCategoria"), QString(), 0, 26, 90);
    auto* condicao = Rotulo(d, QStringLiteral("lblCondicao"), QString(), 92, 26, 98);
    // Item lines: thirteen fixed places, so the closing block stays where it is.
    const double topoItens = 32;
    // The order of these columns is a contract with the string list built in BeforePrint: the
    // place of a column here is the index of its text there. A column added, removed or moved must
    // change in both. The last member marks numbers, which are aligned to the right.
    const std::tuple<const char*, const char*, double, double, bool> colunas[] = {
        {"LINHA", "It.", 0, 8, false},          {"CODIGO_PRODUTO", "Produto", 9, 20, false},
        {"DESCRICAO", "Descrição", 30, 70, false}, {"UNIDADE", "Un.", 101, 10, false},
        {"VOLUMES", "Volumes", 112, 18, true},  {"PESO", "Peso", 131, 20, true},
        {"VALOR_UNITARIO", "Vl. Unit.", 152, 17, true}, {"VALOR_TOTAL", "Vl. Total", 170, 20, true}};
    for (const auto& [campo, titulo, x, w, numero] : colunas) {
        auto* l = Rotulo(d, QStringLiteral("lblCol") + QLatin1String(campo), QString::fromUtf8(titulo), x, topoItens, w, 4.5, true);
        if (numero) l->Alignment = report::TAlignment::Right;
    }
    // The texts of the block being printed, shared between the handler that fills them and the 104
    // item elements that read them. Each element holds its own reference to the vector, so it
    // lives as long as they do.
    auto linhasItens = std::make_shared<std::vector<QStringList>>();
    for (int i = 0; i < 13; ++i) {
        int c = 0;
        for (const auto& [campo, titulo, x, w, numero] : colunas) {
            const int coluna = c++;
            // Each element works out its text when it prints: row i and this column of the current
            // block. A place beyond the last line gives an empty string, so a block of four lines
            // leaves nine blank rows and the band keeps its height.
            auto* t = d.Add<report::CalcText>(QStringLiteral("txtItem%1_%2").arg(i + 1).arg(QLatin1String(campo)),
                                              [linhasItens, i, coluna]() {
                                                  return i < int(linhasItens->size()) ? (*linhasItens)[i].value(coluna)
                                                                                      : QString();
                                              },
                                              x, topoItens + 5 + i * 5.0, w, 4.5);
            t->Font.setPointSize(7);
            if (numero) t->Alignment = report::TAlignment::Right;
        }
    }
    // Closing block: the continuation mark, or the totals on the note's last page.
    const double fecho = topoItens + 5 + 13 * 5.0;
    // Shares its place with the item count. The handler shows one or the other, never both,
    // depending on whether the note goes on.
    auto* continua = Rotulo(d, QStringLiteral("lblContinua"), QStringLiteral("..............."), 0, fecho, 40);
    auto* itens = Rotulo(d, QStringLiteral("lblItens"), QString(), 0, fecho, 40, 4.5, true);
    auto* totalVolumes = Rotulo(d, QStringLiteral("lblTotalVolumes"), QString(), 112, fecho, 18, 4.5, true);
    auto* totalPeso = Rotulo(d, QStringLiteral("lblTotalPeso"), QString(), 131, fecho, 20, 4.5, true);
    auto* totalValor = Rotulo(d, QStringLiteral("lblTotalValor"), QString(), 160, fecho, 30, 4.5, true);
    for (auto* l : {totalVolumes, totalPeso, totalValor}) l->Alignment = report::TAlignment::Right;
    auto* titulos = Rotulo(d, QStringLiteral("lblTitulos"), QString(), 0, fecho + 6, 190);
    Rotulo(d, QStringLiteral("lblRecebimento"),
           QStringLiteral("Recebi (emos) a Mercadoria em Perfeito Estado    Data: ____/____/______    "
                          "Assinatura: ______________________________"),
           0, fecho + 12, 190);
    auto* lblRecibo = Rotulo(d, QStringLiteral("lblRecibo"), QStringLiteral("RECIBO"), 0, fecho + 18, 20, 4.5, true);
    auto* dadosRecibo = Rotulo(d, QStringLiteral("lblDadosRecibo"), QString(), 22, fecho + 18, 168);
    auto* separador = d.Add<report::Shape>(QStringLiteral("shpSeparador"), 0.0, 138.0, 190.0, 0.5);
    separador->Kind = report::TShapeKind::HorizontalLine;

    // Runs before each band and loads everything for the current row of Q_ComprovanteQuebra. Apart
    // from the shared vector it captures by reference, so the report has to be shown or printed
    // before this function returns, as happens at its end.
    d.BeforePrint = [&, linhasItens](report::Band&) {
        const double id = Q_ComprovanteQuebra.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        const int quebra = Q_ComprovanteQuebra.FieldByName(QStringLiteral("QUEBRA"))->AsInteger();
        const int final = Q_ComprovanteQuebra.FieldByName(QStringLiteral("QUEBRA_FINAL"))->AsInteger();
        const int copia = Q_ComprovanteQuebra.FieldByName(QStringLiteral("VIA"))->AsInteger();
        // The query is closed before its parameters change and then opened again, so it runs for
        // the new note and range. The other queries of this handler follow the same pattern.
        Q_Comprovante.Close();
        Q_Comprovante.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id);
        Q_Comprovante.ParamByName(QStringLiteral("INICIO"))->SetAsInteger(
            Q_ComprovanteQuebra.FieldByName(QStringLiteral("INICIO_SELECAO"))->AsInteger());
        Q_Comprovante.ParamByName(QStringLiteral("FIM"))->SetAsInteger(
            Q_ComprovanteQuebra.FieldByName(QStringLiteral("FIM_SELECAO"))->AsInteger());
        Q_Comprovante.Open();
        // Without this the lines of the previous band would stay in front, and the new ones would
        // land after them or beyond the thirteen places.
        linhasItens->clear();
        for (Q_Comprovante.First(); !Q_Comprovante.Eof(); Q_Comprovante.Next()) {
            QStringList l;
            // The values follow the order of the columns above. They are formatted here because
            // the item elements print plain text and carry no display format: volumes without
            // decimals, weight with three, money with two.
            l << Valor(Q_Comprovante, "LINHA") << Valor(Q_Comprovante, "CODIGO_PRODUTO") << Valor(Q_Comprovante, "DESCRICAO")
              << Valor(Q_Comprovante, "UNIDADE")
              << rtl::FormatFloat(QStringLiteral("#,0"), Q_Comprovante.FieldByName(QStringLiteral("VOLUMES"))->AsFloat())
              << rtl::FormatFloat(QStringLiteral("#,0.000"), Q_Comprovante.FieldByName(QStringLiteral("PESO"))->AsFloat())
              << rtl::FormatFloat(QStringLiteral("#,0.00"), Q_Comprovante.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat())
              << rtl::FormatFloat(QStringLiteral("#,0.00"), Q_Comprovante.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
            linhasItens->push_back(l);
        }
        Q_ComprovanteNota.Close();
        Q_ComprovanteNota.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id);
        Q_ComprovanteNota.Open();
        emitente->Caption = Valor(Q_ComprovanteNota, "EMITENTE");
        documento->Caption = QStringLiteral("Documento: ") + Valor(Q_ComprovanteNota, "DOCUMENTO");
        emissao->Caption = QStringLiteral("Emissão: ") +
                           rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                               Q_ComprovanteNota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        pedido->Caption = QStringLiteral("Pedido: ") + Valor(Q_ComprovanteNota, "NUMERO_PEDIDO");
        romaneio->Caption = QStringLiteral("Romaneio: ") + Valor(Q_ComprovanteNota, "SEQUENCIAL_ROMANEIO");
        cliente->Caption = QStringLiteral("Cliente: ") + Valor(Q_ComprovanteNota, "CLIENTE");
        fantasia->Caption = Valor(Q_ComprovanteNota, "NOME_FANTASIA");
        endereco1->Caption = Valor(Q_ComprovanteNota, "ENDERECO1");
        endereco2->Caption = Valor(Q_ComprovanteNota, "ENDERECO2");
        telefone->Caption = QStringLiteral("Fone: ") + Valor(Q_ComprovanteNota, "TELEFONE");
        categoria->Caption = QStringLiteral("Categoria: ") + Valor(Q_ComprovanteNota, "CATEGORIA");
        condicao->Caption = QStringLiteral("Cond. Pagamento: ") + Valor(Q_ComprovanteNota, "CONDICAO");
        via->Caption = copia == 1 ? QStringLiteral("1a. Via") : QStringLiteral("2a. Via");
        pagina->Caption = QStringLiteral("Pag. %1/%2").arg(quebra).arg(final);
        Q_ComprovanteTitulos.Close();
        Q_ComprovanteTitulos.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id);
        Q_ComprovanteTitulos.Open();
        // All receivables go into a single label, for instance "Títulos: 1001 05/03/2024 R$
        // 1,500.00", separated by two spaces, with the separators of the number depending on the
        // locale. The line appears on every page of the note, and is blank when there are none.
        QStringList textoTitulos;
        for (Q_ComprovanteTitulos.First(); !Q_ComprovanteTitulos.Eof(); Q_ComprovanteTitulos.Next())
            textoTitulos << Valor(Q_ComprovanteTitulos, "NUMERO_TITULO") + QStringLiteral(" ") +
                                rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                    Q_ComprovanteTitulos.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime()) +
                                QStringLiteral(" R$ ") +
                                rtl::FormatFloat(QStringLiteral("#,0.00"),
                                                 Q_ComprovanteTitulos.FieldByName(QStringLiteral("VALOR"))->AsFloat());
        titulos->Caption = textoTitulos.isEmpty() ? QString() : QStringLiteral("Títulos: ") + textoTitulos.join(QStringLiteral("  "));
        // The last block of the note. With 30 items, blocks 1 and 2 show the continuation mark and
        // block 3 shows the totals; a note of up to 13 items has a single block, which is also the
        // last.
        const bool ultima = quebra == final;
        continua->Visible = !ultima;
        for (auto* l : {itens, totalVolumes, totalPeso, totalValor}) l->Visible = ultima;
        Q_ComprovanteTotal.Close();
        Q_ComprovanteTotal.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id);
        Q_ComprovanteTotal.Open();
        // The value printed as the total and the amount in the payment receipt come from this one
        // figure, so the two can't differ.
        const double total = Q_ComprovanteTotal.FieldByName(QStringLiteral("TOTAL_VALOR"))->AsFloat();
        itens->Caption = QStringLiteral("Itens: ") + Valor(Q_ComprovanteTotal, "ITENS");
        totalVolumes->Caption = rtl::FormatFloat(QStringLiteral("#,0"), Q_ComprovanteTotal.FieldByName(QStringLiteral("TOTAL_VOLUMES"))->AsFloat());
        totalPeso->Caption = rtl::FormatFloat(QStringLiteral("#,0.000"), Q_ComprovanteTotal.FieldByName(QStringLiteral("TOTAL_PESO"))->AsFloat());
        totalValor->Caption = rtl::FormatFloat(QStringLiteral("#,0.00"), total);
        // The payment receipt needs both: the condition decided once for the whole print, and the
        // last block of the note. Its text is filled in any case and stays hidden otherwise.
        lblRecibo->Visible = dadosRecibo->Visible = recibo && ultima;
        dadosRecibo->Caption = QStringLiteral("Recebemos de ") + Valor(Q_ComprovanteNota, "NOME_CLIENTE") + QStringLiteral(" (") +
                               Valor(Q_ComprovanteNota, "CPF_CNPJ") + QStringLiteral(") a importância de R$ ") +
                               rtl::FormatFloat(QStringLiteral("#,0.00"), total);
    };
    // Adds the traceability page to the same report, as its summary, so that it comes out after
    // all the receipts in the same preview or print job.
    montaRastreabilidade(ppComprovante, Q_ComprovanteRastreabilidade);
    if (Visualiza) {
        TF_Preview preview(this);
        preview.Execute(&ppComprovante);
    } else {
        ImpressorRelatorioEDoc(ppComprovante);
    }
}

// The traceability page after the receipts: the slaughter batches of the orders, one customer per page,
// each closed by the signatures of receipt.
static void montaRastreabilidade(report::Report& r, data::Query& Q) {
    report::Band& s = r.Summary;
    s.Name = QStringLiteral("ppSummaryBand5");
    // Starts the summary on a fresh page, apart from the last receipt.
    s.NewPage = true;
    s.Height = 16;
    auto* logo = s.Add<report::Image>(QStringLiteral("ppImageLogoRastreabilidade"), 0.0, 0.0, 25.0, 14.0);
    Rotulo(s, QStringLiteral("lblTituloRastreabilidade"), QStringLiteral("Comprovante de entrega de mercadorias"), 30, 4,
           140, 6, true)
        ->Font.setPointSize(11);
    // Runs the query again so that the subreport starts from its first row, then hides the whole
    // band when there are no batches. The receipts thus end without an almost empty page of
    // signatures.
    s.BeforePrint = [&Q, logo](report::Band& b) {
        Q.Close();
        Q.Open();
        b.Visible = !Q.IsEmpty();
        if (b.Visible && logo->Tag == 0) {
            // The tag is set before the attempt, so the logo is loaded at most once, and a failure
            // is not tried again. The page then prints without a picture.
            logo->Tag = 1;
            try {
                logo->Picture = LogotipoEmpresa();
            } catch (const std::exception&) {
            }
        }
    };
    report::SubReport& sub = s.AddSubReport(QStringLiteral("ppSubRastreabilidade"));
    sub.SetDataPipeline(report::PipelineDe(Q));
    report::Band& d = sub.Detail;
    // The customer's heading opens its group and the signatures close it; the band's height follows.
    const double cabecalho = 12, linha = 5, assinaturas = 26;
    auto* cliente = Rotulo(d, QStringLiteral("lblClienteRastreabilidade"), QString(), 0, 0, 190, 5, true);
    // The formats further down pick columns by position (2, 5, 6 and 7), so a column inserted here
    // shifts them.
    const std::tuple<const char*, const char*, double, double, bool> colunas[] = {
        {"ESPECIE_ABATE", "Espécie", 0, 22, false},     {"SEQUENCIA_ABATE", "Seq. Abate", 23, 18, true},
        {"DATA_ABATE", "Data Abate", 42, 20, false},     {"QUANTIDADE", "Qtde", 63, 14, true},
        {"PRODUTO", "Produto", 78, 52, false},           {"PESO", "Peso", 131, 18, true},
        {"VALOR_UNITARIO", "Vl. Unit.", 150, 18, true}, {"VALOR_TOTAL", "Vl. Total", 169, 21, true}};
    // The titles and the fields are kept apart because the titles show only on a customer's first
    // row, while the fields show on every row and move up when there is no heading.
    std::vector<report::Element*> titulos, campos;
    for (const auto& [campo, titulo, x, w, numero] : colunas) {
        auto* l = Rotulo(d, QStringLiteral("lblRastro") + QLatin1String(campo), QString::fromUtf8(titulo), x, 6, w, 4.5, true);
        auto* t = Texto(d, QString::fromLatin1(campo), x, cabecalho, w);
        if (numero) l->Alignment = t->Alignment = report::TAlignment::Right;
        titulos.push_back(l);
        campos.push_back(t);
    }
    // The casts hold because campos receives nothing but the results of Texto, which are DBText
    // elements.
    static_cast<report::DBText*>(campos[2])->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    static_cast<report::DBText*>(campos[5])->DisplayFormat = QStringLiteral("#,0.000");
    static_cast<report::DBText*>(campos[6])->DisplayFormat = QStringLiteral("#,0.00");
    static_cast<report::DBText*>(campos[7])->DisplayFormat = QStringLiteral("#,0.00");
    // The order of this list matters: the heading at index 0, then for each signature its line at
    // an odd index and its caption at the next even one. The handler places them by that parity.
    std::vector<report::Element*> fecho;
    fecho.push_back(Rotulo(d, QStringLiteral("lblRecebiRastreabilidade"),
                           QStringLiteral("Recebi (emos) a Mercadoria em Perfeito Estado"), 0, 0, 190, 5, true));
    const std::pair<const char*, double> linhas[] = {
        {"Transportadora", 0}, {"Cliente Assinatura e Carimbo", 70}, {"Data", 150}};
    // The first four letters complete the element names: "Tran", "Clie" and "Data", which differ.
    // The date's place starts at 150 and is 40 wide, ending at the band's edge of 190; the other
    // two are 65 wide.
    for (const auto& [texto, x] : linhas) {
        auto* traco = d.Add<report::Shape>(QStringLiteral("shpAssinatura") + QLatin1String(texto).left(4), x, 0.0,
                                           x == 150 ? 40.0 : 65.0, 0.5);
        traco->Kind = report::TShapeKind::HorizontalLine;
        fecho.push_back(traco);
        fecho.push_back(Rotulo(d, QStringLiteral("lblAssinatura") + QLatin1String(texto).left(4),
                               QString::fromUtf8(texto), x, 0, x == 150 ? 40 : 65));
    }
    // The vectors and heights are copied into the handler, since they are locals of a function
    // that has returned by the time the report prints. Only Q is held by reference.
    d.BeforePrint = [&Q, cliente, titulos, campos, fecho, cabecalho, linha, assinaturas](report::Band& b) {
        const bool primeiro = Q.FieldByName(QStringLiteral("PRIMEIRO"))->AsInteger() == 1;
        const bool ultimo = Q.FieldByName(QStringLiteral("ULTIMO"))->AsInteger() == 1;
        // Every customer after the first starts its own page.
        b.NewPage = primeiro && Q.RecNo() > 1;
        cliente->Visible = primeiro;
        cliente->Caption = QStringLiteral("Cliente: ") + Q.FieldByName(QStringLiteral("CLIENTE"))->AsString();
        for (report::Element* t : titulos) t->Visible = primeiro;
        // A row without the heading starts at the top of the band, so the rows of a customer
        // follow each other with no gap.
        const double topoLinha = primeiro ? cabecalho : 0;
        for (report::Element* c : campos) c->Top = topoLinha;
        const double topoFecho = topoLinha + linha + 8;
        for (size_t i = 0; i < fecho.size(); ++i) {
            // Elements are placed even when hidden, and placed again for each row, because the
            // same elements serve every row and would otherwise keep the position of the one
            // before.
            fecho[i]->Visible = ultimo;
            // The heading, then for each signature its line over its caption.
            fecho[i]->Top = i == 0 ? topoFecho : topoFecho + 14 + (i % 2 == 1 ? 0 : 1);
        }
        // The height has to follow the visible parts. With a fixed height each middle row would
        // take the space of a heading and a signature block.
        b.Height = topoLinha + linha + (ultimo ? assinaturas : 0);
    };
}

// ---------------------------------------------------------------- stub list

void TF_eDoc::imprimeRelacaoCanhotos(bool Visualiza) {
    // The key may still hold the order numbers that the receipts put there, so it is emptied
    // before the note ids go in.
    LimpaClausulaIn(13);
    data::Query& selecao = Q_NFeSelecionada;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        InsereClausulaIn(13, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Data_Base().CommitAtOnce();
    data::Query Q_Canhotos(&Data_Base(), QStringLiteral("Q_Canhotos"));
    // Lists the notes of key 13 that have an outgoing-note record and whose company the user may
    // access according to PERMISSAO_EMPRESA. A missing customer leaves the name blank but keeps
    // the note.
    Q_Canhotos.SQL().Add(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.DATA_EMISSAO, N.VALOR_TOTAL, N.CHAVE_ACESSO, "
        "E.RAZAO_SOCIAL NOME_CLIENTE, S.SEQUENCIAL_ROMANEIO FROM VELDA_NFE.NOTA_FISCAL N "
        "JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST "
        "WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 13) "
        "AND VELDA.PERMISSAO_EMPRESA(N.CODIGO_EMPRESA) = 1 ORDER BY N.SERIE, N.NUMERO_DOCUMENTO"));
    Q_Canhotos.Open();
    // With nothing to list it ends silently, and no empty report is opened.
    if (Q_Canhotos.IsEmpty()) return;
    report::Report ppCanhotos(QStringLiteral("ppCanhotos"));
    ppCanhotos.Title = QStringLiteral("Relação de Canhotos");
    ppCanhotos.SetDataPipeline(report::PipelineDe(Q_Canhotos));
    report::Band& h = ppCanhotos.PageHeader;
    h.Height = 14;
    Rotulo(h, QStringLiteral("lblTitulo"), QStringLiteral("Relação de Canhotos"), 0, 0, 100, 6, true);
    auto* p = h.Add<report::SysData>(QStringLiteral("sdPagina"), 150.0, 0.0, 40.0, 5.0);
    p->Kind = report::TSysDataKind::PageNofM;
    const std::tuple<const char*, const char*, double, double> colunas[] = {
        {"NUMERO_DOCUMENTO", "Número", 0, 20}, {"SERIE", "Série", 21, 10}, {"DATA_EMISSAO", "Emissão", 32, 20},
        {"NOME_CLIENTE", "Cliente", 53, 80}, {"VALOR_TOTAL", "Valor", 134, 25}, {"SEQUENCIAL_ROMANEIO", "Romaneio", 160, 30}};
    // Each column is laid out twice from the same figures: its title in the page header and its
    // field in the detail, so the two stay aligned.
    for (const auto& [campo, titulo, x, w] : colunas) {
        Rotulo(h, QStringLiteral("lblCol") + QLatin1String(campo), QString::fromUtf8(titulo), x, 8, w, 4.5, true);
        Texto(ppCanhotos.Detail, QString::fromLatin1(campo), x, 0, w);
    }
    // Found by the name that Texto gave it. If the column is taken out of the table above, the
    // cast of the null result gives null and the format is simply skipped.
    if (auto* v = dynamic_cast<report::DBText*>(ppCanhotos.Detail.Find(QStringLiteral("dbVALOR_TOTAL"))))
        v->DisplayFormat = QStringLiteral("#,0.00");
    if (auto* v = dynamic_cast<report::DBText*>(ppCanhotos.Detail.Find(QStringLiteral("dbDATA_EMISSAO"))))
        v->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // Room for the row, the access key at 6 and the bar code, which starts at 10.5 and ends at
    // 17.5.
    ppCanhotos.Detail.Height = 18;
    Rotulo(ppCanhotos.Detail, QStringLiteral("lblChave"), QStringLiteral("Chave de Acesso:"), 0, 6, 25);
    Texto(ppCanhotos.Detail, QStringLiteral("CHAVE_ACESSO"), 26, 6, 100);
    auto* barras = ppCanhotos.Detail.Add<report::BarCode>(QStringLiteral("ppBarCodeChave"));
    // The same field as the text above it, so the bars and the printed digits belong to the same
    // key.
    barras->DataField = QStringLiteral("CHAVE_ACESSO");
    barras->SetBounds(26, 10.5, 110, 7);
    if (Visualiza) {
        TF_Preview preview(this);
        preview.Execute(&ppCanhotos);
    } else {
        ImpressorRelatorioEDoc(ppCanhotos);
    }
}

// ---------------------------------------------------------------- fuelling orders

void TF_eDoc::previewAbastecimentoViagem(bool p_imprimir) {
    // Cleared outside the try block, so that a selection which fails halfway never mixes with the
    // CT-e of an earlier print.
    LimpaClausulaIn(5);
    try {
        data::Query& ctes = *selecionarCTe();
        for (ctes.First(); !ctes.Eof(); ctes.Next())
            InsereClausulaIn(5, ctes.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    } catch (const std::exception&) {
        // Whatever could be listed is printed.
    }
    Data_Base().CommitAtOnce();
    data::Query Q_CTE_Viagem_Abastecimento(&Data_Base(), QStringLiteral("Q_CTE_Viagem_Abastecimento"));
    // The CT-e of key 5 that belong to a trip: the trip's own CT-e, or one of its orders'.
    const QString cteDaViagem = QStringLiteral(
        "C.ID_CTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 5) AND (C.ID_CTE = V2.ID_CTE OR EXISTS "
        "(SELECT 1 FROM VELDA_FIS.CTE_VIAGEM_PEDIDO P WHERE P.ID_CTE_VIAGEM = V2.ID_CTE_VIAGEM AND "
        "(P.ID_CTE = C.ID_CTE OR P.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)))");
    // Takes the orders that are not cancelled and have no entry note yet, for trips linked to a
    // selected CT-e whose category is not a manual document; a CT-e without category passes. The
    // driver is the one with the lowest id on the trip's lowest selected CT-e, so the subquery
    // returns a single name. The quantity reads "COMPLETAR O TANQUE" when that flag is 1, and
    // otherwise, for 150, "150 LITROS". PAG_PAR_IMPAR alternates 1, 0, 1, 0 in the printing order.
    Q_CTE_Viagem_Abastecimento.SQL().Add(
        QStringLiteral(
            "SELECT X.*, MOD(ROW_NUMBER() OVER (ORDER BY X.CODIGO_ORDEM), 2) PAG_PAR_IMPAR FROM ("
            "SELECT A.ID_CTE_VIAGEM_ABASTECIMENTO, A.CODIGO_ORDEM, A.PLACA, A.COMBUSTIVEL, A.GERENTE, "
            "CASE WHEN NVL(A.COMPLETAR_TANQUE, 0) = 1 THEN 'COMPLETAR O TANQUE' "
            "ELSE TO_CHAR(A.QUANTIDADE_LITROS) || ' LITROS' END QUANTIDADE, "
            "F.RAZAO_SOCIAL FORNECEDOR, F.ENDERECO || ', ' || F.NUMERO ENDERECO_FORNECEDOR, "
            "E.RAZAO_SOCIAL EMITENTE, E.CPF_CNPJ CNPJ_EMITENTE, V.DESCRICAO VIAGEM, "
            "(SELECT M.NOME FROM VELDA_FIS.CTE_MOTORISTA M WHERE M.ID_CTE_MOTORISTA = (SELECT MIN(M2.ID_CTE_MOTORISTA) "
            "FROM VELDA_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = (SELECT MIN(C.ID_CTE) FROM VELDA_FIS.CTE C, "
            "VELDA_FIS.CTE_VIAGEM V2 WHERE V2.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM AND ") +
        cteDaViagem +
        QStringLiteral(
            "))) MOTORISTA "
            "FROM VELDA_FIS.CTE_VIAGEM_ABASTECIMENTO A JOIN VELDA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM "
            "LEFT JOIN VELDA_VEN.ENTIDADE F ON F.ID_ENTIDADE = A.ID_ENTIDADE_FORNECEDOR "
            "LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = V.ID_ENTIDADE_EMITENTE "
            "WHERE NVL(A.CANCELADO, 0) = 0 AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL AND A.ID_CTE_VIAGEM IN "
            "(SELECT V2.ID_CTE_VIAGEM FROM VELDA_FIS.CTE_VIAGEM V2, VELDA_FIS.CTE C LEFT JOIN VELDA_FIS.CATEGORIA_CTE T "
            "ON T.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE WHERE NVL(T.DOCUMENTO_MANUAL, 0) = 0 AND ") +
        cteDaViagem + QStringLiteral(")) X ORDER BY X.CODIGO_ORDEM"));
    Q_CTE_Viagem_Abastecimento.Open();
    // Checked before any layout is made, so the user gets a message in place of an empty report,
    // whether printing or previewing.
    if (Q_CTE_Viagem_Abastecimento.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não foi Encontrado Dados para a Impressão!"), ui::mtWarning, {ui::mbOK});
        return;
    }
    report::Report ppRViagemAbastecimento(QStringLiteral("ppRViagemAbastecimento"));
    ppRViagemAbastecimento.Title = QStringLiteral("Ordem de Abastecimento");
    ppRViagemAbastecimento.Page.PaperWidth = 210;
    // Half the height of an A4 sheet. Less the two margins of 6 it leaves 136.5, which holds two
    // orders of 62 but not a third.
    ppRViagemAbastecimento.Page.PaperHeight = 148.5;
    ppRViagemAbastecimento.Page.TopMargin = ppRViagemAbastecimento.Page.BottomMargin = 6;
    ppRViagemAbastecimento.SetDataPipeline(report::PipelineDe(Q_CTE_Viagem_Abastecimento));
    report::Band& d = ppRViagemAbastecimento.Detail;
    d.Name = QStringLiteral("ppDetailBand12");
    d.Height = 62;
    auto* logo = d.Add<report::Image>(QStringLiteral("ppImageLogo"), 0.0, 0.0, 25.0, 15.0);
    // The same single attempt as in the traceability page: the tag is set first, so a logo that
    // fails is not asked for again and the orders print without it.
    ppRViagemAbastecimento.BeforePrint = [logo](report::Report&) {
        if (logo->Tag != 0) return;
        logo->Tag = 1;
        try {
            logo->Picture = LogotipoEmpresa();
        } catch (const std::exception&) {
        }
    };
    Texto(d, QStringLiteral("EMITENTE"), 27, 0, 110, 5);
    Texto(d, QStringLiteral("CNPJ_EMITENTE"), 27, 5, 60, 5);
    Rotulo(d, QStringLiteral("lblTitulo"), QStringLiteral("ORDEM DE ABASTECIMENTO"), 140, 0, 50, 5, true);
    Rotulo(d, QStringLiteral("lblOrdem"), QStringLiteral("Ordem:"), 140, 5, 15);
    Texto(d, QStringLiteral("CODIGO_ORDEM"), 156, 5, 34, 5);
    // The rows are 5 apart; the last starts at 52 and ends at 57, clear of the dividing line at
    // 60. Another row needs a taller band, and then two orders may no longer fit on the page.
    const std::tuple<const char*, const char*, double> campos[] = {
        {"FORNECEDOR", "Fornecedor:", 17}, {"ENDERECO_FORNECEDOR", "Endereço:", 22}, {"PLACA", "Placa:", 27},
        {"MOTORISTA", "Motorista:", 32}, {"VIAGEM", "Viagem:", 37}, {"QUANTIDADE", "Quantidade:", 42},
        {"COMBUSTIVEL", "Combustível:", 47}, {"GERENTE", "Gerente:", 52}};
    for (const auto& [campo, titulo, y] : campos) {
        Rotulo(d, QStringLiteral("lbl") + QLatin1String(campo), QString::fromUtf8(titulo), 0, y, 25);
        Texto(d, QString::fromLatin1(campo), 26, y, 164, 5);
    }
    auto* divisao = d.Add<report::Shape>(QStringLiteral("ppLineDivisao"), 0.0, 60.0, 190.0, 0.5);
    divisao->Kind = report::TShapeKind::HorizontalLine;
    // The dividing line belongs under the upper order of each page. Orders 1, 3 and 5 have
    // PAG_PAR_IMPAR 1 and show it; orders 2 and 4 are the lower ones and hide it.
    d.BeforePrint = [&Q_CTE_Viagem_Abastecimento, divisao](report::Band&) {
        divisao->Visible = Q_CTE_Viagem_Abastecimento.FieldByName(QStringLiteral("PAG_PAR_IMPAR"))->AsInteger() == 1;
    };
    // Direct printing leaves before the buttons are disabled, since only the preview needs them
    // locked.
    if (p_imprimir) {
        ImpressorRelatorioEDoc(ppRViagemAbastecimento);
        return;
    }
    habilitarBotoes(false, false);
    // Enables the buttons again when the function ends, also when the preview throws. It is
    // declared before the preview, so it is destroyed after it, and the buttons stay disabled
    // until the preview is gone.
    struct Destrava {
        TF_eDoc* tela;
        ~Destrava() { tela->habilitarBotoes(true, true); }
    } destrava{this};
    TF_Preview preview(this);
    preview.Execute(&ppRViagemAbastecimento);
}
