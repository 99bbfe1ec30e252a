// The purchase orders, occurrence reports, cattle orders and expense contract of the third-generation
// import screen.

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Preview.h"
#include "platform/report/Report.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Comum.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using de_para_v3::Texto;

// ---- Purchase orders, occurrence reports, cattle orders and the expense contract ----

namespace {

// Shows the warning and then leaves through rtl::Abort, which raises a silent exception, so
// control never comes back to the caller. The handlers below rely on this: they put no return
// after the call, and any field or variable that must be reset has to be reset before it.
void Aviso(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Only an explicit Yes counts; any other way of closing the dialog gives false, and the record
// stays.
bool ConfirmaExclusao() {
    return ui::MessageDlg(QStringLiteral("Confirma exclusão do registro selecionado?"), ui::mtConfirmation,
                          {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// Titles of a contract still open for this note: not settled and not tied to another incoming note.
const QString kTituloContratoPendente = QStringLiteral(
    "T.DATA_BAIXA IS NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "                    WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> NVL(T.SEQUENCIAL_NOTA_ENTRADA, -1))");

}  // namespace

// Compares the note's entry date with the start date held in the configuration. With no start date
// configured the new rule is off, and an entry dated exactly on the start date already falls under
// it. The answer follows edt_Data at the moment of the call, so a later date change needs a new
// call.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::novaDevolucaoFinanceiraAtiva() {
    const QVariant inicio = LeConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    if (inicio.isNull() || !inicio.isValid()) return false;
    return edt_Data->Date() >= inicio.toDate();
}

// Derives the visible panels and the three mode flags from the current row of q_CategoriaEntrada.
// The occurrence report is tested first, then the expense contract, then the plain purchase order
// layout; the cattle order test runs last and overrides the panels chosen before it. Call it again
// whenever the category, the document type or the entry date changes.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::configuraPaineisCategoria() {
    const bool nfe = TipoDocumento == QLatin1String("NFe");
    // Flags and panels start from a neutral state because the branches below set only what
    // concerns them; without this a value from the previously chosen category would survive.
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
    GBOrdemCompraAnimais->SetVisible(false);
    GBContratoDespesas->SetVisible(false);
    GBBoletimOcorrencia->SetVisible(false);
    GBRegraFinanceira->SetVisible(false);
    GBOrdemCompra->SetVisible(nfe);
    const data::Query& c = q_CategoriaEntrada;
    // Yields 0 when the query is closed or has no row, so a screen without a category falls
    // through to the purchase order layout instead of reading a field that has no record.
    auto coluna = [&c](const char* nome) {
        return c.Active() && !c.IsEmpty() ? c.FieldByName(QString::fromLatin1(nome))->AsInteger() : 0;
    };
    if (coluna("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
        solicita_boletim_ocorrencia = 1;
        GBBoletimOcorrencia->SetVisible(true);
        GBOrdemCompra->SetVisible(false);
        // The financial rule panel appears only together with the occurrence report, and only when
        // the entry date has reached the configured start.
        GBRegraFinanceira->SetVisible(novaDevolucaoFinanceiraAtiva());
    } else if (coluna("CONTRATO_DESPESA") == 1) {
        GBContratoDespesas->SetVisible(true);
        GBOrdemCompra->SetVisible(false);
        GBBoletimOcorrencia->SetVisible(false);
        GBOrdemCompraAnimais->SetVisible(false);
        contrato_despesa = 1;
    } else {
        // Purchase orders are offered for an NFe only; other document types get no panel at all
        // from this branch.
        GBOrdemCompra->SetVisible(nfe);
        GBBoletimOcorrencia->SetVisible(false);
        GBContratoDespesas->SetVisible(false);
        GBOrdemCompraAnimais->SetVisible(false);
        solicita_boletim_ocorrencia = 0;
        contrato_despesa = 0;
    }
    // Kept outside the chain above so that it wins over it. A category with both
    // SOLICITAR_BOLETIM_OCORRENCIA and EXIGE_ORDEM_COMPRA_ANIMAIS at 1 first gets
    // solicita_boletim_ocorrencia = 1 and the report panel, then ends here with that flag back at
    // 0, the panel hidden and ordem_compra_animais = 1.
    if (coluna("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
        GBBoletimOcorrencia->SetVisible(false);
        GBContratoDespesas->SetVisible(false);
        GBOrdemCompra->SetVisible(false);
        GBRegraFinanceira->SetVisible(false);
        GBOrdemCompraAnimais->SetVisible(true);
        solicita_boletim_ocorrencia = 0;
        ordem_compra_animais = 1;
    } else {
        GBOrdemCompraAnimais->SetVisible(false);
        ordem_compra_animais = 0;
    }
}

// Takes the year/number text chosen in PesquisaOrdemCompra, reads the order again from the
// database and appends it to RxMemoryOrdemCompra, the in-memory list behind the grid. Cancelling
// the search leaves the list and the material data untouched.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(ui::Component&) {
    const QVariant documento = PesquisaOrdemCompra();
    if (documento.isNull() || !documento.isValid()) return;
    data::Query q(&Data_Base());
    // The order is matched on the same concatenated text that the search returns, such as
    // 2024/153, so both expressions must stay identical. The payment term comes from the quotation
    // of the same process and supplier, where MAX reduces several conditions to one; if there is
    // none, the package function supplies it. SUBSTR limits the result to 40 characters.
    q.SQL().SetText(QStringLiteral(
        "SELECT O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.CODIGO_EMPENHO,\n"
        "       SUBSTR(NVL((SELECT MAX(C.DESCRICAO)\n"
        "                     FROM VELDA_MAT.COTACAO_COMPRA CC\n"
        "                     JOIN VELDA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = CC.ID_COTACAO_COMPRA\n"
        "                     JOIN VELDA_MAT.CONDICAO_PAGAMENTO_COMPRA C ON C.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA\n"
        "                    WHERE CC.NUMERO_PROCESSO = O.NUMERO_PROCESSO AND CC.ANO_PROCESSO = O.ANO_PROCESSO\n"
        "                      AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR),\n"
        "                  VELDA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO\n"
        "  FROM VELDA_MAT.ORDEM_COMPRA O\n"
        " WHERE O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA = :DOCUMENTO"));
    q.ParamByName(QStringLiteral("DOCUMENTO"))->SetAsString(documento.toString());
    q.Open();
    if (!q.IsEmpty()) {
        RxMemoryOrdemCompra.Append();
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetAsFloat(q.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsFloat());
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(q.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
        // Copied as a variant rather than through a typed accessor, so an order without this code
        // keeps a null instead of becoming 0 or an empty text.
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(q.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
        RxMemoryOrdemCompra.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->SetAsString(q.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString());
        RxMemoryOrdemCompra.Post();
    }
    atualizaDadosMateriais();
}

// Lists the orders the note may be received against and returns the chosen one as year/number
// text, or a null or invalid variant when nothing is picked, which the caller has to test.
QVariant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaOrdemCompra() {
    // The shared search form is reused when it exists; otherwise a private one is created, and
    // this pointer keeps it alive until the method returns. The declaration must stay outside the
    // if, or the form would be destroyed before it is opened.
    std::unique_ptr<TF_PesquisaGlobal> propria;
    TF_PesquisaGlobal* pesquisa = F_PesquisaGlobal;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal>(nullptr);
        pesquisa = propria.get();
    }
    pesquisa->WordSearch = false;
    pesquisa->SetWidth(750);
    // Points at the Documento column, which carries the full year/number text. The Ordem Compra
    // column beside it holds the same text cut to 12 characters and is meant for display.
    pesquisa->ResultField = 2;
    pesquisa->Query->Close();
    // An order qualifies when it is approved, sent, not closed and has an approved item with
    // quantity still to receive; grouping turns its items into one row. Values are multiplied by
    // the index of the entry date, with factor 1 when the index is missing or zero: 10 ordered, 4
    // received, unit value 5 and index 2 give a pending value of 6 * 5 * 2 = 60. The supplier may
    // be the issuer itself, its head office, a branch of it, or another branch of the same head
    // office.
    pesquisa->Query->SQL().SetText(QStringLiteral(
        "SELECT SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\",\n"
        "       O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA \"Documento\",\n"
        "       O.DATA_EMISSAO \"Data\",\n"
        "       CASE WHEN O.NUMERO_PROCESSO IS NULL THEN '' ELSE SUBSTR(O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO, 1, 12) END \"Processo Compra\",\n"
        "       O.DATA_PREVISAO_ENTREGA \"Previsão Entrega\",\n"
        "       TRUNC(SYSDATE) - TRUNC(O.DATA_PREVISAO_ENTREGA) \"Atraso\",\n"
        "       TO_CHAR(NVL(O.VALOR_TOTAL, 0) * DECODE(NVL(VELDA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA), 0), 0, 1,\n"
        "               VELDA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA)), 'FM999G999G990D00') \"Valor\",\n"
        "       TO_CHAR(SUM((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * NVL(I.VALOR_UNITARIO, 0)) *\n"
        "               DECODE(NVL(VELDA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA), 0), 0, 1,\n"
        "               VELDA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :DATA_ENTRADA)), 'FM999G999G990D00') \"Vr.Pendente\",\n"
        "       X.DESCRICAO \"Índice\",\n"
        "       TO_CHAR(NVL(O.VALOR_TOTAL, 0), 'FM999G999G990D00') \"Valor Índice\"\n"
        "  FROM VELDA_MAT.ORDEM_COMPRA O\n"
        "  JOIN VELDA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA\n"
        "  LEFT JOIN VELDA_FIN.INDICE X ON X.CODIGO_INDICE = O.CODIGO_INDICE\n"
        " WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "/* Filter */\n"
        "   AND I.APROVADO = 1 AND NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE\n"
        "   AND O.ENVIADA = 1 AND O.APROVADO = 'S' AND O.DATA_BAIXA IS NULL\n"
        "   AND O.CODIGO_FORNECEDOR IN (\n"
        "       SELECT F.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR F\n"
        "        WHERE F.CGC = :CNPJ\n"
        "           OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR F2 WHERE F2.CGC = :CNPJ AND F2.CGC_MATRIZ IS NOT NULL)\n"
        "           OR F.CGC IN (SELECT F3.CGC_MATRIZ FROM VELDA_MAT.FORNECEDOR F3 WHERE F3.CGC = :CNPJ)\n"
        "           OR F.CGC_MATRIZ = :CNPJ)\n"
        " GROUP BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.DATA_EMISSAO, O.NUMERO_PROCESSO, O.ANO_PROCESSO,\n"
        "          O.DATA_PREVISAO_ENTREGA, O.VALOR_TOTAL, O.CODIGO_INDICE, X.DESCRICAO\n"
        " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"));
    pesquisa->Query->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    pesquisa->Query->ParamByName(QStringLiteral("CNPJ"))->SetAsString(CNPJEmitente);
    // The date is bound at midnight, so the index lookup depends on the day alone.
    pesquisa->Query->ParamByName(QStringLiteral("DATA_ENTRADA"))->SetAsDateTime(QDateTime(edt_Data->Date(), QTime(0, 0)));
    QVariant documento;
    pesquisa->Open(documento);
    return documento;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_exclui_ordemClick(ui::Component&) {
    if (RxMemoryOrdemCompra.IsEmpty()) return;
    if (ConfirmaExclusao()) RxMemoryOrdemCompra.Delete();
}

// Rebuilds the memo with one year/number line per order in the in-memory list, replacing whatever
// it held.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::montaListaOrdensCompra() {
    Memo_OrdemCompra->Lines().Clear();
    // The loop moves the cursor that the grid shares, so the current row is remembered here and
    // restored at the end. The range test there covers an empty list, where there is no row to go
    // back to.
    const int linha = RxMemoryOrdemCompra.RecNo();
    for (RxMemoryOrdemCompra.First(); !RxMemoryOrdemCompra.Eof(); RxMemoryOrdemCompra.Next())
        Memo_OrdemCompra->Lines().Add(Texto(RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsFloat()) +
                                      QLatin1Char('/') +
                                      RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
    if (linha > 0 && linha <= RxMemoryOrdemCompra.RecordCount()) RxMemoryOrdemCompra.SetRecNo(linha);
}

// Merges the lines already in the memo with the numbers found for the listed orders, using the
// CLAUSULA_IN table as a work area: key 98 holds the memo lines and key 99 the numbers. With no
// order in the list the memo is left as it is.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaListaOrdensCompra() {
    if (RxMemoryOrdemCompra.IsEmpty()) return;
    // Both keys are emptied first, otherwise entries from an earlier run would show up in the
    // merged result.
    LimpaClausulaIn(99);
    LimpaClausulaIn(98);
    // The memo has to be saved under key 98 before it is cleared below, since that copy is the
    // only source from which its lines are put back. Blank lines are dropped on the way.
    for (const QString& l : Memo_OrdemCompra->Lines().List())
        if (!l.trimmed().isEmpty()) InsereClausulaIn(98, QVariant(l));
    Memo_OrdemCompra->Lines().Clear();
    for (RxMemoryOrdemCompra.First(); !RxMemoryOrdemCompra.Eof(); RxMemoryOrdemCompra.Next()) {
        const QString numero = buscaNumeroOrdem(RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsString());
        if (!numero.isEmpty()) InsereClausulaIn(99, QVariant(numero));
    }
    Data_Base().CommitAtOnce();
    data::Query q(&Data_Base());
    // Grouping removes duplicates across the two keys: lines A and B under 98 with B and C under
    // 99 come back as A, B, C.
    q.SQL().SetText(QStringLiteral("SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE IN (98, 99) GROUP BY CARACTER ORDER BY CARACTER"));
    q.Open();
    for (; !q.Eof(); q.Next()) Memo_OrdemCompra->Lines().Add(q.FieldByName(QStringLiteral("CARACTER"))->AsString());
    atualizaDadosMateriais();
}

// Splits the text by position: the first four characters are the year, the fifth is skipped as the
// separator and the rest is the number, so 2024/153 is looked up as year 2024 and number 153. An
// empty string means that no such order exists, and the caller then leaves it out.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaNumeroOrdem(const QString& ordem) {
    const double ano = TextoParaNumero(ordem.mid(0, 4), 0);
    const double numero = TextoParaNumero(ordem.mid(5), 0);
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_ORDEM FROM VELDA_MAT.ORDEM_COMPRA\n"
                                   " WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO"));
    q.ParamByName(QStringLiteral("ANO"))->SetAsFloat(ano);
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(numero);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NUMERO_ORDEM"))->AsString();
}

// An unknown category gives false, so the order is demanded only when the category row exists and
// its column holds 1.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ordemCompraObrigatoria(double categoria) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT OBRIGATORIO_ORDEM_COMPRA FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                   " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
    q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoria);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA"))->AsInteger() == 1;
}

// Tells whether an occurrence report tied to this incoming note comes from a sales order whose
// charge type is CT. One such report is enough, even if the others were charged differently.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::boletimPedidoCartao(double sequencial_nota_entrada) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND E.TIPO = 'CT'"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial_nota_entrada);
    q.Open();
    // No empty test is needed: an aggregate without GROUP BY returns one row, with 0 when nothing
    // matches.
    return q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

// Finds the customer that corresponds to the note's entity, lets the user pick one of that
// customer's occurrence reports and appends it to RxMemoryBO. The customer code and CNPJ stay in
// ClienteBOCodigo and ClienteBOCnpj, which then feed the search parameters.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaBOClick(ui::Component&) {
    {
        data::Query c(&Data_Base());
        c.SQL().SetText(QStringLiteral("SELECT CODIGO_CLIENTE, CGC FROM VELDA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
        c.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(IdEntidade);
        c.Open();
        if (c.IsEmpty()) {
            // Cleared before the warning, because the warning does not return; otherwise the
            // customer of an earlier search would remain in the fields.
            ClienteBOCodigo = 0;
            ClienteBOCnpj.clear();
            Aviso(QStringLiteral("Cliente não encontrado! "));
        }
        ClienteBOCodigo = c.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
        ClienteBOCnpj = c.FieldByName(QStringLiteral("CGC"))->AsString();
    }
    // Offers reports of this company that have no incoming note yet, where a null and a 0 both
    // mean none. They may belong to the customer or to a customer whose head office is that CNPJ.
    // The NVL around OPERACAO matters: in Oracle a null compared with 'R' is neither true nor
    // false, so those rows would vanish.
    const QString sql = QStringLiteral(
        "SELECT B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\",\n"
        "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END \"Efetuar Devolução Física\",\n"
        "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\"\n"
        "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
        " WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R' AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND (B.CODIGO_CLIENTE = :CODIGO_CLIENTE OR C.CGC_MATRIZ = :CGC)");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant boletim;
    pesquisa->Open(sql,
                   {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa},
                    {QStringLiteral("CODIGO_CLIENTE"), ClienteBOCodigo},
                    {QStringLiteral("CGC"), ClienteBOCnpj}},
                   1, boletim, QString(), pgWordSearch, 1, 1);
    if (boletim.isNull() || !boletim.isValid()) return;
    data::Query q(&Data_Base());
    // The inner join on the items makes a report without items return no row, which is what
    // triggers the warning below. The left join keeps a report whose order has no outgoing note,
    // with NF null. The join can yield one row per item, but only the first is read, since the
    // columns used describe the report and its order.
    q.SQL().SetText(QStringLiteral(
        "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO, B.GERA_RECEPCAO_FISICA, B.OPERACAO, S.NOTA_SAIDA NF\n"
        "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
        "  LEFT JOIN VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
        " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID AND NVL(B.OPERACAO, ' ') <> 'R'"));
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(boletim.toDouble());
    q.Open();
    if (q.IsEmpty())
        Aviso(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "));
    RxMemoryBO.Append();
    RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetValue(q.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->Value());
    RxMemoryBO.FieldByName(QStringLiteral("DATA"))->SetValue(q.FieldByName(QStringLiteral("DATA"))->Value());
    RxMemoryBO.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    RxMemoryBO.FieldByName(QStringLiteral("DESC_RECEPCAO_FISICA"))
        ->SetAsString(q.FieldByName(QStringLiteral("GERA_RECEPCAO_FISICA"))->AsInteger() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    RxMemoryBO.FieldByName(QStringLiteral("NF"))->SetValue(q.FieldByName(QStringLiteral("NF"))->Value());
    const QString operacao = q.FieldByName(QStringLiteral("OPERACAO"))->AsString();
    RxMemoryBO.FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))
        ->SetAsString(operacao == QLatin1String("I") ? QStringLiteral("Integral")
                                                     : operacao == QLatin1String("P") ? QStringLiteral("Parcial") : QString());
    RxMemoryBO.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiBOClick(ui::Component&) {
    if (RxMemoryBO.IsEmpty()) return;
    if (ConfirmaExclusao()) RxMemoryBO.Delete();
}

// Works like the occurrence report button: the search returns the key in the first column, the
// order is read again by that key, and one row goes into RxMemoryOcAnimais. Cancelling, or an
// order that can no longer be read, ends without a message.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaOcAnimaisClick(ui::Component&) {
    if (cxGridOcAnimais->CanFocus()) cxGridOcAnimais->SetFocus();
    const QString sql = QStringLiteral(
        "SELECT O.ID_ORDEM_COMPRA_GADO \"Número\", TO_CHAR(O.VALOR_TOTAL, 'FM999G999G999D90') \"Valor\",\n"
        "       P.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", R.NOME \"Propriedade\"\n"
        "  FROM VELDA_PEC.ORDEM_COMPRA_GADO O\n"
        "  JOIN VELDA_PEC.PROPRIEDADE_RURAL R ON R.SEQUENCIAL_PROPRIEDADE_RURAL = O.SEQUENCIAL_PROPRIEDADE_RURAL\n"
        "  JOIN VELDA_PEC.PECUARISTA P ON P.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE O.VALOR_TOTAL > 0\n"
        " ORDER BY O.DATA DESC");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant ordem;
    // The parameter list is empty because this SQL has no bind variables; adding one to the text
    // means supplying its value here.
    pesquisa->Open(sql, ValoresPesquisa(), 1, ordem, QString(), pgWordSearch, 1, 4);
    if (ordem.isNull() || !ordem.isValid()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT O.ID_ORDEM_COMPRA_GADO, E.NOME PECUARISTA, R.NOME PROPRIEDADE, O.VALOR_TOTAL\n"
        "  FROM VELDA_PEC.ORDEM_COMPRA_GADO O\n"
        "  JOIN VELDA_PEC.PROPRIEDADE_RURAL R ON R.SEQUENCIAL_PROPRIEDADE_RURAL = O.SEQUENCIAL_PROPRIEDADE_RURAL\n"
        "  JOIN VELDA_PEC.PECUARISTA P ON P.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
        " WHERE O.ID_ORDEM_COMPRA_GADO = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsFloat(ordem.toDouble());
    q.Open();
    if (q.IsEmpty()) return;
    RxMemoryOcAnimais.Append();
    // Each name serves both the query and the in-memory table, so the SELECT aliases must match
    // the field names of RxMemoryOcAnimais. Values are copied as variants, which keeps nulls.
    for (const char* c : {"ID_ORDEM_COMPRA_GADO", "PECUARISTA", "PROPRIEDADE", "VALOR_TOTAL"})
        RxMemoryOcAnimais.FieldByName(QString::fromLatin1(c))->SetValue(q.FieldByName(QString::fromLatin1(c))->Value());
    RxMemoryOcAnimais.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiOcAnimaisClick(ui::Component&) {
    if (RxMemoryOcAnimais.IsEmpty()) return;
    if (ConfirmaExclusao()) RxMemoryOcAnimais.Delete();
}

namespace {

// Empties the contract, its description, the instalment, its value and the due date together, so
// that details of one contract are not left beside another. Callers that go on to warn must call
// this first.
void LimpaContrato(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
    t.edtContrato->SetText(QString());
    t.txtContrato->SetCaption(QString());
    t.edtParcela->SetText(QString());
    t.txtValor->SetCaption(QString());
    t.edtDataVencimento->SetText(QString());
}

}  // namespace

// Searches the contracts of the current supplier that still have something to pay, then hands the
// choice to edtContratoExit, so a picked contract goes through the same steps as a typed one.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnContratoClick(ui::Component&) {
    if (edtContrato->CanFocus()) edtContrato->SetFocus();
    if (codFornec <= 0) {
        LimpaContrato(*this);
        Aviso(QStringLiteral("É necessário informar o fornecedor!"));
    }
    // The shared condition refers to the title by the alias T, so the subquery must keep that
    // alias. For a contract with titles of 100 already settled, 250 open and 50 tied to another
    // note, PENDENTE is 250. The inner join drops contracts with no pending title at all, and the
    // last filter drops those whose sum is not positive.
    const QString sql = QStringLiteral(
        "SELECT C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", C.ID_TIPO_CONTRATO \"Tipo\",\n"
        "       TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(P.PENDENTE, 'FM999G999G990D90') \"Valor Pendente\"\n"
        "  FROM VELDA_FIN.CONTRATO C\n"
        "  LEFT JOIN VELDA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
        "  JOIN (SELECT T.ID_CONTRATO, SUM(T.VALOR) PENDENTE FROM VELDA_FIN.TITULO_PAGAR T\n"
        "         WHERE ") + kTituloContratoPendente + QStringLiteral("\n"
        "         GROUP BY T.ID_CONTRATO) P ON P.ID_CONTRATO = C.ID_CONTRATO\n"
        " WHERE C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND P.PENDENTE > 0\n"
        " ORDER BY C.ID_CONTRATO");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant contrato;
    pesquisa->Open(sql, {{QStringLiteral("CODIGO_FORNECEDOR"), codFornec}}, 1, contrato, QString(), pgWordSearch, 1, 1);
    if (contrato.isNull() || !contrato.isValid()) return;
    edtContrato->SetText(contrato.toString());
    // Setting the text from code is not relied on to run the exit handler, so it is called
    // directly to load the description and move the focus to the instalment.
    edtContratoExit(*edtContrato);
}

// Refreshes the contract description after typing or after the search. An empty or zero contract
// clears the group without a message, since leaving the field blank is allowed, while a contract
// without a supplier is refused with a warning.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtContratoExit(ui::Component&) {
    const double contrato = TextoParaNumero(edtContrato->Text(), 0);
    if (contrato <= 0) {
        LimpaContrato(*this);
        return;
    }
    if (codFornec <= 0) {
        LimpaContrato(*this);
        Aviso(QStringLiteral("É necessário informar o fornecedor!"));
    }
    data::Query q(&Data_Base());
    // The contract comes back only if its pending titles add up to more than zero. NVL turns the
    // null sum of a contract without such titles into 0, and the description is then shown blank.
    q.SQL().SetText(QStringLiteral(
        "SELECT C.DESCRICAO FROM VELDA_FIN.CONTRATO C\n"
        " WHERE C.ID_CONTRATO = :ID_CONTRATO\n"
        "   AND (SELECT NVL(SUM(T.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR T\n"
        "         WHERE T.ID_CONTRATO = C.ID_CONTRATO AND ") + kTituloContratoPendente + QStringLiteral(") > 0"));
    q.ParamByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(contrato);
    q.Open();
    txtContrato->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
}

// Lists the pending titles of the chosen contract, latest due date first, and keeps the key of the
// picked one in SeqTituloPagar. A contract is required, as the list is filtered by it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnParcelaClick(ui::Component&) {
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
    const double contrato = TextoParaNumero(edtContrato->Text(), 0);
    if (contrato <= 0) {
        // Reset ahead of the warning, which does not return, so no title from an earlier choice
        // stays selected.
        SeqTituloPagar = 0;
        Aviso(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
    }
    const QString sql = QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número Título\",\n"
        "       T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\"\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.ID_CONTRATO = :ID_CONTRATO AND ") + kTituloContratoPendente + QStringLiteral("\n"
        " ORDER BY T.DATA_VENCIMENTO DESC");
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    QVariant sequencial;
    pesquisa->Open(sql, {{QStringLiteral("ID_CONTRATO"), contrato}}, 1, sequencial, QString(), pgWordSearch, 1, 2);
    if (sequencial.isNull() || !sequencial.isValid()) return;
    SeqTituloPagar = sequencial.toDouble();
    // The search returns the title's key, but the field on screen and edtParcelaExit work with the
    // title number, so the number is looked up before the text is filled in.
    const QVariant numero = BuscaValorCampo(QStringLiteral("VELDA_FIN.TITULO_PAGAR"), QStringLiteral("NUMERO_TITULO"),
                                            QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), sequencial);
    NumeroTitulo = numero.isNull() ? QString() : numero.toString();
    edtParcela->SetText(NumeroTitulo);
    edtParcelaExit(*edtParcela);
}

// Loads the due date and the value of the instalment whose number is in the field, restricted to
// pending titles of the current contract. A blank field clears the number and the value and is
// accepted without a warning.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtParcelaExit(ui::Component&) {
    if (edtParcela->Text().trimmed().isEmpty()) {
        NumeroTitulo.clear();
        txtValor->SetCaption(QString());
        return;
    }
    const double contrato = TextoParaNumero(edtContrato->Text(), 0);
    if (contrato <= 0) {
        NumeroTitulo.clear();
        txtValor->SetCaption(QString());
        Aviso(QStringLiteral("É necessário informar o contrato!"));
    }
    data::Query q(&Data_Base());
    // The same number may occur more than once in a contract; only the first row is used, so of
    // two titles due on the 10th and the 20th of a month the one due on the 10th is taken.
    q.SQL().SetText(QStringLiteral(
        "SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.ID_CONTRATO = :ID_CONTRATO AND T.NUMERO_TITULO = :NUMERO_TITULO AND ") +
                    kTituloContratoPendente + QStringLiteral("\n ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC"));
    q.ParamByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(contrato);
    q.ParamByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(edtParcela->Text().trimmed());
    q.Open();
    if (q.IsEmpty()) return;
    edtDataVencimento->SetDate(q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date());
    NumeroTitulo = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    // This pointer is optional: when it is set, the title number is also written to the variable
    // it refers to, which must still exist at this point.
    if (v_numero_titulo) *v_numero_titulo = NumeroTitulo;
    // The mask adds thousands separators and two decimals, so 0 is shown with its decimals rather
    // than as a blank.
    txtValor->SetCaption(rtl::FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QStringLiteral("VALOR"))->AsFloat()));
}

// Applies to expense contract categories only, as marked by configuraPaineisCategoria. The entry
// date may equal the due date but not pass it: a due date on the 10th accepts an entry on the 10th
// and refuses one on the 11th. An empty or invalid due date is not checked.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtDataVencimentoExit(ui::Component&) {
    if (contrato_despesa != 1) return;
    if (edtDataVencimento->Date().isValid() && edtDataVencimento->Date() < edt_Data->Date())
        Aviso(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela "
                             "do título do contrato!"));
}

