/*
 * Prints orders, or shows them in a preview, in one of four layouts: sale, distribution, model B
 * and an 80-column dot-matrix text. One query yields the orders the user may see, and a second is
 * reopened for each order to read its items. The constructor creates both queries and then builds
 * the three banded reports on them, so a print run only has to reopen the data. B_ImprimeClick
 * chooses the layout. The print events share the item totals, the counter of orders on a page and
 * the list of orders to mark as printed.
 */
#include "sales/orders/U_DigitacaoPedidoParametroRelatorio.h"

#include <QStringList>

#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/Mask.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedido.h"

TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio = nullptr;

namespace {

// These are positions in RadioGroup1's items, which the constructor fills in the same order. An
// item added or moved there has to be changed here too, or B_ImprimeClick runs the wrong layout.
enum { kVenda = 0, kMatricial = 1, kDistribuicao = 2 };
// Positions in RadioGroup2's items, tied to their order in the same way.
enum { kContinuo = 0, kUmPorPagina = 1, kDoisPorPagina = 2 };
// The kinds MontaRelatorio can build, not radio positions: the dot-matrix layout is no banded
// report, and model B has no radio item because the list's data selects it.
enum { kRelVenda, kRelDistribuicao, kRelModeloB };

// The columns both visibility branches read.
QString colunasPedido() {
    // The text ends with the FROM list, so a caller can add a table before its own WHERE, as the
    // sales team branch does. Using one text for both also keeps their columns alike, as UNION ALL
    // requires. Each note that is present starts with two CHR(13), and SUBSTR from 3 drops the
    // pair before the first: with only OBSERVACAO filled in as 'X', the result is 'EXPEDIÇÃO: X'.
    return QStringLiteral(
        "SELECT PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.DATA_EMISSAO, PEDIDO.DATA_ENTREGA,\n"
        "       PEDIDO.DATA_FATURAMENTO, PEDIDO.SITUACAO, NVL(PEDIDO.FECHADO, 0) FECHADO, "
        "PEDIDO.SITUACAO_SINTEGRA,\n"
        "       EMP.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMP.CGC CNPJ_EMPRESA,\n"
        "       CLIENTE.RAZAO_SOCIAL NOME_CLIENTE, CLIENTE.CGC CGC_CLIENTE, PEDIDO.CODIGO_CLIENTE,\n"
        "       CLIENTE.ENDERECO ENDERECO_CLIENTE, CLIENTE.ENDERECO || ', ' || CLIENTE.NUMERO "
        "CLIENTE_ENDERECO_NUMERO,\n"
        "       CLIENTE.BAIRRO CLIENTE_BAIRRO, CLIENTE.CIDADE CLIENTE_CIDADE, CLIENTE.UF CLIENTE_UF,\n"
        "       CLIENTE.CEP CLIENTE_CEP, CLIENTE.TELEFONE FONE_CLIENTE,\n"
        "       ENT_REP.CODIGO_ENTIDADE || ' - ' || ENT_REP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       ENT_REP.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE, PEDIDO.ORDEM_CARREGAMENTO,\n"
        "       PEDIDO.SEQUENCIAL_ROMANEIO,\n"
        "       CATEGORIA.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CATEGORIA.DESCRICAO DESCRICAO_CATEGORIA,\n"
        "       TABELA.NUMERO_TABELA || ' - ' || TABELA.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
        "       CONDICAO.CODIGO_CONDICAO_PAGAMENTO || ' - ' || CONDICAO.DESCRICAO "
        "DESCRICAO_CONDICAO_PAGAMENTO,\n"
        "       DECODE(ESPECIE.ID_ESPECIE_COBRANCA, NULL, NULL,\n"
        "              ESPECIE.ID_ESPECIE_COBRANCA || ' - ' || ESPECIE.DESCRICAO) "
        "DESCRICAO_ESPECIE_COBRANCA,\n"
        "       ESPECIE.DESCRICAO ESPECIE_COBRANCA, PEDIDO.USUARIO_DIGITACAO, NVL(PEDIDO.IMPRESSO, 0) "
        "IMPRESSO,\n"
        "       SUBSTR(DECODE(TRIM(PEDIDO.OBSERVACAO_PEDIDO), NULL, NULL,\n"
        "                     CHR(13) || CHR(13) || 'PEDIDO: ' || PEDIDO.OBSERVACAO_PEDIDO) ||\n"
        "              DECODE(TRIM(PEDIDO.OBSERVACAO), NULL, NULL,\n"
        "                     CHR(13) || CHR(13) || 'EXPEDIÇÃO: ' || PEDIDO.OBSERVACAO) ||\n"
        "              DECODE(TRIM(PEDIDO.OBSERVACAO_NOTA), NULL, NULL,\n"
        "                     CHR(13) || CHR(13) || 'FATURAMENTO: ' || PEDIDO.OBSERVACAO_NOTA), 3)\n"
        "         observacoes_concatenadas,\n"
        "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = "
        "PEDIDO.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
        "       (SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = "
        "PEDIDO.SEQUENCIAL_PEDIDO\n"
        "           AND IT.EXPEDIDO = 1) COUNT_EXPEDIDO,\n"
        "       NVL((SELECT SUM(NVL(IT.QUANTIDADE_EXPEDIDO, 0) + NVL(IT.QUANTIDADE_PESO, 0)) FROM "
        "VELDA_VEN.ITEM_PEDIDO IT\n"
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_EXPEDIDA\n"
        "  FROM VELDA_VEN.PEDIDO PEDIDO, VELDA_RH.FUNCIONARIO FUNC, VELDA_FIS.EMPRESA EMP, VELDA_FIN.CLIENTE "
        "CLIENTE,\n"
        "       VELDA_FIN.REPRESENTANTE REPRESENTANTE, VELDA_VEN.ENTIDADE ENT_REP,\n"
        "       VELDA_VEN.CATEGORIA_PEDIDO CATEGORIA, VELDA_VEN.TABELA_PRECO TABELA,\n"
        "       VELDA_VEN.CONDICAO_PAGAMENTO CONDICAO, VELDA_FIN.ESPECIE_COBRANCA ESPECIE");
}

// Every line starts with AND, so this must follow a WHERE that already has a condition. FUNC is
// tied to the database user, whose viewing flags the first branch tests; a user without a
// FUNCIONARIO row gets no orders. The (+) joins keep an order that lacks a category, price table,
// payment condition or ESPECIE_COBRANCA, while its company, client and representative have to
// exist.
QString juncoesPedido() {
    return QStringLiteral(
        "   AND FUNC.USERNAME = USER\n"
        "   AND EMP.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n"
        "   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
        "   AND REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
        "   AND ENT_REP.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE\n"
        "   AND CATEGORIA.SEQUENCIAL_CATEGORIA_PEDIDO(+) = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND TABELA.SEQUENCIAL_TABELA_PRECO(+) = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
        "   AND CONDICAO.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "   AND ESPECIE.ID_ESPECIE_COBRANCA(+) = PEDIDO.ID_ESPECIE_COBRANCA\n");
}

// The orders of the selection the user may see: without a sales team by the user's regions, with one by
// the user's membership; each branch carries the marker the order list replaces.
QString sqlPedidos() {
    return QStringLiteral(
               "SELECT X.*,\n"
               "       CASE WHEN X.FECHADO = 1 AND X.SITUACAO = 'E' AND X.QUANTIA_ITENS > 0 THEN 'Pendente'\n"
               "            WHEN X.SITUACAO NOT IN ('C', 'F', 'R') AND (X.FECHADO = 0 OR X.QUANTIA_ITENS = "
               "0\n"
               "                 OR X.SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'\n"
               "            WHEN X.SITUACAO = 'A' AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO THEN 'Expedido'\n"
               "            WHEN X.SITUACAO = 'A' AND X.QUANTIDADE_EXPEDIDA <> 0 THEN 'Em Expedição'\n"
               "            WHEN X.SITUACAO = 'A' THEN 'Aprovado'\n"
               "            WHEN X.SITUACAO = 'C' THEN 'Cancelado'\n"
               "            WHEN X.SITUACAO = 'F' THEN 'Faturado'\n"
               "            WHEN X.SITUACAO = 'R' THEN 'Reprovado' END SITUACAO_PED\n"
               "  FROM (\n") +
           colunasPedido() +
           QStringLiteral(
               "\n WHERE PEDIDO.ID_EQUIPE_VENDA IS NULL\n"
               "/*FILTRO*/\n"
               "   AND (FUNC.VISUALIZAR_PEDIDOS = 1 OR EXISTS (SELECT 1 FROM VELDA_FIN.REGIAO_USUARIO RU\n"
               "          WHERE RU.USUARIO = USER AND RU.SEQUENCIAL_REGIAO_VENDA = "
               "PEDIDO.SEQUENCIAL_REGIAO_VENDA))\n"
               "   AND (NVL(FUNC.VISUALIZA_PEDIDOS_USUARIO, 0) = 0 OR PEDIDO.USUARIO_DIGITACAO = USER\n"
               "        OR FUNC.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE)\n") +
           juncoesPedido() + QStringLiteral(" UNION ALL\n") + colunasPedido() +
           QStringLiteral(
               ", VELDA_VEN.EQUIPE_VENDA_USUARIO EVU\n"
               " WHERE PEDIDO.ID_EQUIPE_VENDA IS NOT NULL\n"
               "/*FILTRO*/\n"
               "   AND EVU.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA AND EVU.USUARIO = USER\n"
               "   AND (NVL(EVU.VISUALIZA_PEDIDO_EQUIPE, 0) = 1 OR PEDIDO.USUARIO_DIGITACAO = USER)\n") +
           juncoesPedido() + QStringLiteral(") X\n ORDER BY X.SEQUENCIAL_PEDIDO");
}

// One order's items with their values, taxes, freight share and registration problem.
const char* const kSqlItens =
    R"(SELECT Z.*, ROUND((Z.VALOR_TOTAL + Z.RATEIO_FRETE) * Z.ALIQ_IPI / 100, 2) VALOR_IPI,
       Z.VALOR_TOTAL + ROUND((Z.VALOR_TOTAL + Z.RATEIO_FRETE) * Z.ALIQ_IPI / 100, 2) + Z.RATEIO_FRETE TOTAL_ITEM
  FROM (SELECT Y.*,
               CASE WHEN Y.TIPO_FRETE = 'C' AND SUM(Y.VALOR_TOTAL) OVER () <> 0
                    THEN ROUND(Y.VALOR_TOTAL / SUM(Y.VALOR_TOTAL) OVER () * NVL(Y.VALOR_FRETE, 0), 2)
                    ELSE 0 END RATEIO_FRETE,
               MAX(Y.DECIMAIS) OVER () QTDE_DECIMAL
          FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,
                       PR.CODIGO_PRODUTO || ' ' || PR.DESCRICAO COD_NOME_PRODUTO,
                       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') TIPO_UNIDADE,
                       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN PR.CODIGO_UNIDADE_PESO
                            WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 'PC' ELSE 'CX' END TIPO_UNIDADE_MEDIDA_PRODUTO,
                       IT.QUANTIDADE, IT.VALOR_UNITARIO,
                       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE
                            ELSE NVL(PR.PESO_LIQUIDO, 0) * IT.QUANTIDADE END PESO_LIQUIDO,
                       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE_PESO_BRUTO
                            ELSE NVL(PR.PESO_BRUTO, 0) * IT.QUANTIDADE END PESO_BRUTO,
                       CASE WHEN NVL(IT.EXPEDIDO, 0) = 0 AND PR.CODIGO_UNIDADE_PESO = 'KG'
                            THEN ROUND(CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE
                                            ELSE NVL(PR.PESO_LIQUIDO, 0) * IT.QUANTIDADE END * IT.VALOR_UNITARIO, 2)
                            ELSE ROUND(VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO,
                                   IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO,
                                   IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, IT.PESO_MEDIO_ESTOQUE,
                                   PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,
                                   CONFIG.CODIGO_PAIS_EMPRESA, TABELA.CODIGO_INDICE, CONFIG.MOEDA_ESTRANGEIRA1, 2), 2)
                       END VALOR_TOTAL,
                       NVL((SELECT MAX(IG.ALIQUOTA) FROM VELDA_VEN.ITEM_GRUPO_ICMS IG
                             WHERE IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS
                               AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
                               AND IG.DESTINO = ESTADO.CODIGO_REGIAO_UF), 0) ALIQ_ICMS,
                       CASE WHEN NVL(CONFIG.RECUPERA_IPI, 0) = 1 AND NVL(EMP.INCIDE_IPI, 0) = 1
                            THEN NVL(CF.ALIQUOTA_IPI, 0) ELSE 0 END ALIQ_IPI,
                       CASE WHEN EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_GRUPO_ICMS IG
                                          WHERE IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS
                                            AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
                                            AND IG.DESTINO = ESTADO.CODIGO_REGIAO_UF) THEN NULL ELSE '*' END PROBLEMA_CADASTRAL,
                       CASE WHEN IT.VALOR_UNITARIO = ROUND(IT.VALOR_UNITARIO, 0) THEN 0
                            WHEN IT.VALOR_UNITARIO = ROUND(IT.VALOR_UNITARIO, 1) THEN 1
                            WHEN IT.VALOR_UNITARIO = ROUND(IT.VALOR_UNITARIO, 2) THEN 2
                            WHEN IT.VALOR_UNITARIO = ROUND(IT.VALOR_UNITARIO, 3) THEN 3 ELSE 4 END DECIMAIS,
                       P.TIPO_FRETE, P.VALOR_FRETE
                  FROM VELDA_VEN.ITEM_PEDIDO IT, VELDA_VEN.PRODUTO PR, VELDA_VEN.PEDIDO P,
                       VELDA_FIN.CLIENTE CLIENTE, VELDA_FIS.EMPRESA EMP, VELDA_VEN.TABELA_PRECO TABELA,
                       VELDA_FIS.CLASSIFICACAO_FISCAL CF, VELDA.CONFIG_VELDA CONFIG, VELDA_MAT.ESTADO ESTADO
                 WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido
                   AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
                   AND P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO
                   AND CLIENTE.CODIGO_CLIENTE = P.CODIGO_CLIENTE
                   AND EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                   AND TABELA.SEQUENCIAL_TABELA_PRECO(+) = P.SEQUENCIAL_TABELA_PRECO
                   AND ESTADO.UF(+) = CLIENTE.UF
                   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PR.ID_CLASSIFICACAO_FISCAL) Y) Z
 ORDER BY Z.SEQUENCIAL_ITEM_PEDIDO)";

// Fourteen digit places with the punctuation of a CNPJ; MontaRelatorio uses it for both the
// company's and the client's number.
const QString kCnpj = QStringLiteral("99.999.999/9999-99;0;_");
const QString kDivergencia =
    QStringLiteral("* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)");

// Texts of the report in the size the order forms print.
template <class T>
T* Ajusta(T* e, double pontos = 7) {
    // Font sizes are whole points here, so a fraction is cut: 7.5 gives 7. The element is returned
    // so that the call can wrap an Add and be chained.
    e->Font.setPointSize(int(pontos));
    return e;
}

}  // namespace

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(ui::Component* owner,
                                                                           const QString& name)
    : TF_Print_Form5(owner, name) {
    SetCaption(QStringLiteral("Impressão de Pedidos"));
    // Wide enough for the six buttons of the bar, each glyph beside its whole caption in our font.
    SetClientWidth(460);
    SetClientHeight(250);
    ToolBar1->Arrange();
    Label2 = new ui::Label(this, QStringLiteral("Label2"), this);
    Label2->SetBounds(8, 50, 400, 17);
    RadioGroup1 = new ui::RadioGroup(this, QStringLiteral("RadioGroup1"), this);
    RadioGroup1->SetCaption(QStringLiteral("Layout"));
    RadioGroup1->SetBounds(8, 74, 196, 100);
    RadioGroup1->SetItems(
        {QStringLiteral("Venda"), QStringLiteral("Venda (Matricial)"), QStringLiteral("Distribuição")});
    RadioGroup1->SetItemIndex(kVenda);
    RadioGroup2 = new ui::RadioGroup(this, QStringLiteral("RadioGroup2"), this);
    RadioGroup2->SetCaption(QStringLiteral("Formato Página"));
    RadioGroup2->SetBounds(212, 74, 196, 100);
    RadioGroup2->SetItems(
        {QStringLiteral("Contínuo"), QStringLiteral("Um por Página"), QStringLiteral("Dois por Página")});
    RadioGroup2->SetItemIndex(kContinuo);
    CheckBox2 = new ui::CheckBox(this, QStringLiteral("CheckBox2"), this);
    CheckBox2->SetCaption(QStringLiteral("Somente Pedidos não Impressos"));
    CheckBox2->SetBounds(8, 184, 260, 17);
    // Connected after the first choices are set above, so building the form runs neither handler.
    RadioGroup1->OnClick = [this](ui::Component& s) { RadioGroup1Click(s); };
    RadioGroup2->OnClick = [this](ui::Component& s) { RadioGroup2Click(s); };
    // Both buttons run the same handler; the base wraps them in its click guard when it is created.
    B_Visualiza->OnClick = [this](ui::Component& s) { B_ImprimeClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_ImprimeClick(s); };

    pedidos_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Pedidos"));
    Q_Pedidos = pedidos_.get();
    // Set while the form is built, so that the text with its two markers is there to be changed
    // before the form is shown.
    Q_Pedidos->SQL().SetText(sqlPedidos());
    itens_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ItemPedido"));
    Q_ItemPedido = itens_.get();
    // The query nests three levels because each needs the results of the one inside: the item's
    // figures, then sums over the whole order, then the IPI. With TIPO_FRETE 'C', a VALOR_FRETE of
    // 30 and items worth 100 and 200, RATEIO_FRETE is 10 and 20. At 10% IPI the first item has
    // ROUND((100 + 10) * 10 / 100, 2) = 11 and a TOTAL_ITEM of 100 + 11 + 10 = 121. Any other
    // freight type, or an order value of zero, gives a share of 0 and avoids the division.
    Q_ItemPedido->SQL().SetText(QString::fromUtf8(kSqlItens));
    RDprint1 = new textprint::TRDprint(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));
    // ImprimeMatricial sets the columns and the line spacing again on each run, along with the
    // page length, which depends on the chosen format.
    RDprint1->TamanhoQteColunas = 80;
    RDprint1->TamanhoQteLPP = textprint::Seis;
    RDprint1->PortaComunicacao = QStringLiteral("LPT1");
    RDprint1->UsaGerenciadorImpr = true;
    // Comes last because MontaRelatorio dereferences Q_Pedidos and Q_ItemPedido to bind the
    // reports to them.
    CriaRelatorios();
}

TF_DigitacaoPedidoParametroRelatorio::~TF_DigitacaoPedidoParametroRelatorio() {
    // Clears the global only if it points to this form, so destroying one form leaves a pointer to
    // another untouched.
    if (F_DigitacaoPedidoParametroRelatorio == this) F_DigitacaoPedidoParametroRelatorio = nullptr;
}

// Null when the owner is not the order list. The form still works then, but without model B and
// without the company name in Label2.
TF_DigitacaoPedido* TF_DigitacaoPedidoParametroRelatorio::Lista() const {
    return dynamic_cast<TF_DigitacaoPedido*>(Owner());
}

// Model B applies when the list's current row holds 'B' in MODELO_IMPRESSAO_PEDIDO. A missing
// list, a closed table or a list without that column all count as no. The answer is asked for
// again at printing, and it holds for the whole run, not order by order.
bool TF_DigitacaoPedidoParametroRelatorio::ModeloB() const {
    auto* lista = Lista();
    if (!lista || !lista->MainTable->Active()) return false;
    auto* campo = lista->MainTable->FindField(QStringLiteral("MODELO_IMPRESSAO_PEDIDO"));
    return campo && campo->AsString() == QLatin1String("B");
}

// ---- Showing and the choices ---------------------------------------------------------------------------

void TF_DigitacaoPedidoParametroRelatorio::FormShow(ui::Component& sender) {
    TF_Print_Form5::FormShow(sender);
    codigo_representante = QStringLiteral("0");
    // Keeps the text as it stands when the form is shown, including any filter already put in
    // place of the markers.
    Sql_Relatorio = Q_Pedidos->SQL().Text();
    SQL_Impressos = QStringLiteral(
        "UPDATE VELDA_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    // Model B leaves nothing to choose, so both groups are set and locked. The index of
    // RadioGroup2 still matters, because the report events read it to start each order on a new
    // page.
    if (ModeloB()) {
        RadioGroup1->SetItemIndex(kVenda);
        RadioGroup2->SetItemIndex(kUmPorPagina);
        RadioGroup1->SetEnabled(false);
        RadioGroup2->SetEnabled(false);
    }
    if (auto* lista = Lista())
        Label2->SetCaption(lista->Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    // The box has a meaning only for the distribution layout, and RadioGroup1Click enables it when
    // that layout is picked.
    CheckBox2->SetEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(ui::Component&) {
    CheckBox2->SetEnabled(RadioGroup1->ItemIndex() == kDistribuicao);
    // The dot-matrix layout knows only one or two orders a page, so picking it moves the format to
    // two, whatever was chosen before. The user can still change it to one.
    if (RadioGroup1->ItemIndex() == kMatricial) RadioGroup2->SetItemIndex(kDoisPorPagina);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(ui::Component&) {
    // Covers a click on "Contínuo" made after the dot-matrix layout was picked. The index is put
    // back before the message opens, so the refused choice is already gone while the dialog is up.
    if (RadioGroup2->ItemIndex() == kContinuo && RadioGroup1->ItemIndex() == kMatricial) {
        RadioGroup2->SetItemIndex(kDoisPorPagina);
        ui::MessageDlg(QStringLiteral("Opção não permitida para \"Venda (Matricial)\""), ui::mtInformation,
                       {ui::mbOK});
    }
}

// ---- Printing ------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(ui::Component& sender) {
    // Only the sender's address tells the two buttons apart: B_Imprime prints, and any other
    // sender gets the preview. Code that calls this handler itself has to pass the button it
    // means.
    const bool imprime = &sender == B_Imprime;
    // Closed here and opened again below on each run, so that the orders are current, including
    // the IMPRESSO marks an earlier run has set.
    Q_Pedidos->Close();
    // The not-printed filter belongs to a distribution run with its box ticked, never to another run.
    const bool naoImpressos = !ModeloB() && RadioGroup1->ItemIndex() == kDistribuicao && CheckBox2->Checked();
    // The filter is switched off while its text changes, then on only if it is wanted. IMPRESSO
    // comes through NVL, so an order that was never marked counts as 0 and passes. CheckBox2 can
    // be disabled and still ticked after a change of layout, which is why the layout is tested as
    // well.
    Q_Pedidos->SetFiltered(false);
    Q_Pedidos->SetFilter(naoImpressos ? QStringLiteral(" IMPRESSO = 0 ") : QString());
    Q_Pedidos->SetFiltered(naoImpressos);
    Q_Pedidos->Open();
    // Model B is tested before the radio choice, since FormShow leaves RadioGroup1 on "Venda" for
    // it. The last branch needs no test: the dot-matrix layout is the one choice left.
    if (ModeloB())
        ImprimeRelatorio(*RepModeloB, imprime);
    else if (RadioGroup1->ItemIndex() == kVenda)
        ImprimeRelatorio(*Report1, imprime);
    else if (RadioGroup1->ItemIndex() == kDistribuicao)
        ImprimeRelatorio(*Report2, imprime);
    else
        ImprimeMatricial(imprime);
}

void TF_DigitacaoPedidoParametroRelatorio::ImprimeRelatorio(report::Report& r, bool imprime) {
    if (imprime) {
        r.DeviceType = report::TDeviceType::Printer;
        r.ShowPrintDialog = true;
        // The group headers collect the orders while the report runs, so the marking has to come
        // after SendToPrinter. A false result leaves the orders unmarked, and they still appear in
        // a later run for orders not yet printed.
        if (r.SendToPrinter()) MarcaImpressos();
        return;
    }
    // Both paths set the device, because the same report object is reused and would otherwise keep
    // the one from the run before.
    r.DeviceType = report::TDeviceType::Screen;
    auto* preview = new TF_Preview(this);
    try {
        preview->Execute(&r);
    } catch (...) {
        // The preview has to be released on either way out; after a failure the exception still
        // goes on to the caller.
        preview->Release();
        throw;
    }
    preview->Release();
}

// The orders a report sent to the printer are marked as printed, in one statement, committed.
void TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos() {
    // With no orders the statement would end in IN (), which is not valid SQL.
    if (impressos_.isEmpty()) return;
    QStringList marcas;
    // One parameter per order: three orders give :P0, :P1, :P2. The loop that fills them uses the
    // same index, so the two loops have to number alike.
    for (int i = 0; i < impressos_.size(); ++i) marcas << QStringLiteral(":P%1").arg(i);
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO IN (") +
                    marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    for (int i = 0; i < impressos_.size(); ++i)
        Q.ParamByName(QStringLiteral("P%1").arg(i))->SetAsFloat(impressos_.at(i));
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

// Runs the items query again for the current row of Q_Pedidos, so the caller has to stand on the
// right order first. The report group headers and the dot-matrix routine both rely on it, and the
// items of the previous order are gone afterwards.
void TF_DigitacaoPedidoParametroRelatorio::AbreItens() {
    Q_ItemPedido->Close();
    Q_ItemPedido->ParamByName(QStringLiteral("sequencial_pedido"))
        ->SetAsFloat(Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    Q_ItemPedido->Open();
}

// ---- The three reports ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoParametroRelatorio::CriaRelatorios() {
    // The unique_ptr members own the reports; Report1, Report2 and RepModeloB are aliases and must
    // not be deleted.
    report1_ = std::make_unique<report::Report>(QStringLiteral("Report1"));
    report2_ = std::make_unique<report::Report>(QStringLiteral("Report2"));
    modeloB_ = std::make_unique<report::Report>(QStringLiteral("RepModeloB"));
    Report1 = report1_.get();
    Report2 = report2_.get();
    RepModeloB = modeloB_.get();
    MontaRelatorio(*Report1, kRelVenda);
    MontaRelatorio(*Report2, kRelDistribuicao);
    MontaRelatorio(*RepModeloB, kRelModeloB);
}

// Builds a report from a shared frame and a part chosen by tipo: page header and footer, one group
// per order, and a sub-report for the items in the group header. No rows are read here. The stored
// lambdas read the current rows at print time, and they capture this and pointers to the report's
// own elements, so the form has to outlive any printing.
void TF_DigitacaoPedidoParametroRelatorio::MontaRelatorio(report::Report& r, int tipo) {
    using report::TAlignment;
    r.Title = QStringLiteral("Pedidos de Venda");
    r.SetDataPipeline(report::PipelineDe(*Q_Pedidos));
    auto lbl = [](report::Band& b, const QString& caption, double x, double y, double w) {
        // These labels get no name. A caller that needs one later uses the returned pointer, as
        // the divergence line does.
        return Ajusta(b.Add<report::Label>(QString(), caption, x, y, w, 4.0));
    };
    auto db = [](report::Band& b, const QString& campo, double x, double y, double w,
                 const QString& formato = QString(), bool direita = false) {
        // The element is named after its column. Computed texts that stand in for a column follow
        // the same scheme, as with dbVALOR_UNITARIO, so a name does not tell which of the two it
        // is.
        auto* t = Ajusta(b.Add<report::DBText>(QStringLiteral("db") + campo, campo, x, y, w, 4.0));
        t->DisplayFormat = formato;
        if (direita) t->Alignment = TAlignment::Right;
        return t;
    };
    auto cnpj = [this](report::Band& b, const QString& campo, double x, double y) {
        // The column name is captured by value because the text is computed long after this call
        // has returned, from the order that is then current.
        Ajusta(b.Add<report::CalcText>(
            QStringLiteral("db") + campo,
            [this, campo] { return rtl::FormatMaskText(kCnpj, Q_Pedidos->FieldByName(campo)->AsString()); },
            x, y, 40.0, 4.0));
    };

    // Page header: the logo, loaded once on the first printing, and the title.
    r.PageHeader.Height = 16;
    auto* logo = r.PageHeader.Add<report::Image>(QStringLiteral("ppImage1"), 0.0, 0.0, 30.0, 14.0);
    auto* titulo = r.PageHeader.Add<report::Label>(QStringLiteral("ppTitulo"),
                                                   QStringLiteral("Pedidos de Venda"), 35.0, 3.0, 120.0, 8.0);
    titulo->Font.setPointSize(14);
    titulo->Font.setBold(true);
    titulo->Alignment = TAlignment::Center;
    r.PageHeader.Add<report::Shape>(QStringLiteral("ppLinhaCabecalho"), 0.0, 15.0, 190.0, 0.5);

    // Page footer.
    r.PageFooter.Height = 8;
    r.PageFooter.Add<report::Shape>(QStringLiteral("ppLinhaRodape"), 0.0, 0.0, 190.0, 0.5);
    lbl(r.PageFooter, QStringLiteral("Corvana Software"), 0, 2, 40);
    Ajusta(r.PageFooter.Add<report::SysData>(QStringLiteral("ppDataHora"), 60.0, 2.0, 40.0, 4.0));
    auto* pagina =
        Ajusta(r.PageFooter.Add<report::SysData>(QStringLiteral("ppPagina"), 150.0, 2.0, 40.0, 4.0));
    pagina->Kind = report::TSysDataKind::PageNofM;
    pagina->Alignment = TAlignment::Right;
    // The user fits the gap between the time stamp, which ends at 60 + 40 = 100, and the page
    // number at 150: the caption takes 105 to 119 and the name 119 to 149.
    if (tipo == kRelModeloB) {
        lbl(r.PageFooter, QStringLiteral("Usuário:"), 105, 2, 14);
        db(r.PageFooter, QStringLiteral("USUARIO_DIGITACAO"), 119, 2, 30);
    }

    r.BeforePrint = [this, logo](report::Report& rel) {
        // Set afresh for each run, because a run with two orders a page may have left NewPage
        // true. The format is read here and not when the report is built, so the choice made just
        // before printing counts.
        for (const auto& grupo : rel.Groups)
            grupo->Header->NewPage = RadioGroup2->ItemIndex() == kUmPorPagina;
        vQtdePedidos = 1;
        // Starts an empty list for this run, so orders from an earlier preview or print are not
        // marked along with it.
        impressos_.clear();
        if (logo->Tag == 0) {
            // Set before the load, so a logo that failed to load is not tried again on later runs.
            logo->Tag = 1;
            try {
                logo->Picture = LogotipoEmpresa();
            } catch (...) {
                // A logo that cannot be read leaves the box empty.
            }
        }
    };

    // One group per order: its header, the items sub-report, the footer with the observations.
    report::Group& g = r.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("NUMERO_PEDIDO"));
    // The group owns both bands through unique_ptr, so gh stays valid after this method returns.
    // The AfterPrint handler relies on that, since it captures gh by reference.
    g.Header =
        std::make_unique<report::Band>(report::TBandKind::GroupHeader, QStringLiteral("ppGroupHeaderBand1"));
    g.Footer =
        std::make_unique<report::Band>(report::TBandKind::GroupFooter, QStringLiteral("ppGroupFooterBand1"));
    report::Band& gh = *g.Header;
    if (tipo == kRelDistribuicao) {
        // Rows are 5 apart and 4 high: the last one, at 16, ends at 20, inside the height of 22.
        // Another row needs a greater height.
        gh.Height = 22;
        lbl(gh, QStringLiteral("Número Pedido:"), 0, 1, 24);
        db(gh, QStringLiteral("NUMERO_PEDIDO"), 24, 1, 30);
        lbl(gh, QStringLiteral("Data Emissão:"), 60, 1, 22);
        db(gh, QStringLiteral("DATA_EMISSAO"), 82, 1, 25, QStringLiteral("dd/mm/yyyy"));
        lbl(gh, QStringLiteral("Cliente:"), 0, 6, 24);
        db(gh, QStringLiteral("NOME_CLIENTE"), 24, 6, 110);
        lbl(gh, QStringLiteral("Cidade:"), 0, 11, 24);
        db(gh, QStringLiteral("CLIENTE_CIDADE"), 24, 11, 60);
        lbl(gh, QStringLiteral("UF:"), 90, 11, 8);
        db(gh, QStringLiteral("CLIENTE_UF"), 98, 11, 10);
        lbl(gh, QStringLiteral("CEP:"), 112, 11, 10);
        db(gh, QStringLiteral("CLIENTE_CEP"), 122, 11, 25);
        lbl(gh, QStringLiteral("Data Entrega:"), 0, 16, 24);
        db(gh, QStringLiteral("DATA_ENTREGA"), 24, 16, 25, QStringLiteral("dd/mm/yyyy"));
        lbl(gh, QStringLiteral("Data Embarque:"), 60, 16, 24);
        db(gh, QStringLiteral("DATA_FATURAMENTO"), 84, 16, 25, QStringLiteral("dd/mm/yyyy"));
    } else {
        // The sale layout and model B share the same header fields in the same places; b changes
        // only three captions.
        const bool b = tipo == kRelModeloB;
        // The last row starts at 31 and ends at 35 of 37. The widest rows end at 190, the length
        // of the ruled lines, such as 128 + 62 for the category.
        gh.Height = 37;
        lbl(gh, QStringLiteral("Empresa:"), 0, 1, 26);
        db(gh, QStringLiteral("RAZAO_SOCIAL_EMPRESA"), 26, 1, 110);
        cnpj(gh, QStringLiteral("CNPJ_EMPRESA"), 140, 1);
        lbl(gh, QStringLiteral("Número Pedido:"), 0, 6, 26);
        db(gh, QStringLiteral("NUMERO_PEDIDO"), 26, 6, 30);
        lbl(gh, b ? QStringLiteral("Emissão:") : QStringLiteral("Data Emissão:"), 60, 6, 22);
        db(gh, QStringLiteral("DATA_EMISSAO"), 82, 6, 25, QStringLiteral("dd/mm/yyyy"));
        lbl(gh, QStringLiteral("Situação:"), 115, 6, 16);
        db(gh, QStringLiteral("SITUACAO_PED"), 131, 6, 40);
        lbl(gh, QStringLiteral("Cliente:"), 0, 11, 26);
        db(gh, QStringLiteral("NOME_CLIENTE"), 26, 11, 110);
        cnpj(gh, QStringLiteral("CGC_CLIENTE"), 140, 11);
        lbl(gh, QStringLiteral("Endereço:"), 0, 16, 26);
        db(gh, QStringLiteral("CLIENTE_ENDERECO_NUMERO"), 26, 16, 70);
        lbl(gh, QStringLiteral("Cidade:"), 98, 16, 12);
        db(gh, QStringLiteral("CLIENTE_CIDADE"), 110, 16, 40);
        lbl(gh, QStringLiteral("UF:"), 151, 16, 6);
        db(gh, QStringLiteral("CLIENTE_UF"), 157, 16, 8);
        lbl(gh, QStringLiteral("CEP:"), 166, 16, 8);
        db(gh, QStringLiteral("CLIENTE_CEP"), 174, 16, 16);
        lbl(gh, QStringLiteral("Data Entrega:"), 0, 21, 26);
        db(gh, QStringLiteral("DATA_ENTREGA"), 26, 21, 25, QStringLiteral("dd/mm/yyyy"));
        lbl(gh, QStringLiteral("Agente:"), 60, 21, 14);
        db(gh, QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"), 74, 21, 116);
        lbl(gh, b ? QStringLiteral("Ordem Entrega:") : QStringLiteral("Ordem de Entrega:"), 0, 26, 26);
        db(gh, QStringLiteral("ORDEM_CARREGAMENTO"), 26, 26, 20);
        lbl(gh, QStringLiteral("Romaneio:"), 60, 26, 18);
        db(gh, QStringLiteral("SEQUENCIAL_ROMANEIO"), 78, 26, 25);
        lbl(gh, QStringLiteral("Categoria:"), 110, 26, 18);
        db(gh, QStringLiteral("DESCRICAO_CATEGORIA"), 128, 26, 62);
        lbl(gh, b ? QStringLiteral("Tabela de Preço:") : QStringLiteral("Tabela Preço:"), 0, 31, 26);
        db(gh, QStringLiteral("DESCRICAO_TABELA_PRECO"), 26, 31, 50);
        lbl(gh, QStringLiteral("Condição Pgto:"), 78, 31, 24);
        db(gh, QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"), 102, 31, 40);
        lbl(gh, QStringLiteral("Espécie Pgto:"), 143, 31, 21);
        db(gh, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), 164, 31, 26);
    }
    // The order's items are read as its number prints, with the totals and the registration problem of
    // its own items.
    gh.BeforePrint = [this](report::Band&) {
        // Has to come first: both the totals below and the sub-report read the query it opens.
        AbreItens();
        // Collected in every run, also for the screen; only the printer path of ImprimeRelatorio
        // turns the list into marks.
        impressos_ << Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        // The footer texts point at these fields, so they are set to zero for each order. Without
        // that, the second order would show its own sums plus those of the first.
        totQuantidade_ = totPeso_ = totValor_ = totItem_ = totIpi_ = totPesoBruto_ = 0;
        divergencia_ = false;
        item_ = 0;
        // The totals are taken in a separate pass before the items print, which also settles
        // divergencia_ in time for the group footer. The money amounts come rounded to two
        // decimals from the query, so their sums agree with the printed lines.
        for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next()) {
            auto f = [this](const char* c) { return Q_ItemPedido->FieldByName(QLatin1String(c))->AsFloat(); };
            totQuantidade_ += f("QUANTIDADE");
            totPeso_ += f("PESO_LIQUIDO");
            totPesoBruto_ += f("PESO_BRUTO");
            totValor_ += f("VALOR_TOTAL");
            totIpi_ += f("VALOR_IPI");
            totItem_ += f("TOTAL_ITEM");
            // The query puts '*' on an item when no ICMS row exists for the product's group, the
            // order's category and the region of the client's state; its ALIQ_ICMS is then 0. One
            // such item is enough to flag the whole order.
            if (Q_ItemPedido->FieldByName(QStringLiteral("PROBLEMA_CADASTRAL"))->AsString() ==
                QLatin1String("*"))
                divergencia_ = true;
        }
        // The pass above ends at Eof, so the query goes back to the first item for the sub-report,
        // which prints from the same rows.
        Q_ItemPedido->First();
    };
    // Two orders a page: the third order of a page starts the next one.
    gh.AfterPrint = [this, &gh](report::Band&) {
        // The counter starts at 1 in each run. The first order makes it 2 and the second 3, which
        // sets NewPage for the third and returns the counter to 1. The third makes it 2 and clears
        // NewPage, so the fourth stays on the same page as the third.
        ++vQtdePedidos;
        if (RadioGroup2->ItemIndex() == kDoisPorPagina) {
            gh.NewPage = vQtdePedidos == 3;
            if (vQtdePedidos == 3) vQtdePedidos = 1;
        }
    };

    report::SubReport& itens = gh.AddSubReport(QStringLiteral("ppSubReport1"));
    // Bound once, while the report is built. AbreItens changes the rows of this same query object,
    // so no order needs a new binding.
    itens.SetDataPipeline(report::PipelineDe(*Q_ItemPedido));
    // The decimals follow the order's most precise price, so all its prices are written alike.
    // Prices of 1.5 and 2.345 need 1 and 3 decimals; QTDE_DECIMAL is then 3 on every row and both
    // print with four. Below 3, all print with two.
    auto preco = [this] {
        return rtl::FormatFloat(Q_ItemPedido->FieldByName(QStringLiteral("QTDE_DECIMAL"))->AsInteger() < 3
                                    ? QStringLiteral("#,0.00")
                                    : QStringLiteral("#,0.0000"),
                                Q_ItemPedido->FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat());
    };
    auto coluna = [&](const QString& titulo, double x, double w, bool direita) {
        auto* l = lbl(itens.Header, titulo, x, 1, w);
        l->Font.setBold(true);
        if (direita) l->Alignment = TAlignment::Right;
    };
    // The total is read through a pointer because its value is known only when an order's header
    // has run. The stored lambda takes pointer and format by value, since the parameters of this
    // helper are gone by then; the pointer must name a field of the form, not a local.
    auto total = [&](const QString& nome, double x, double w, const QString& formato, const double* valor) {
        auto* t = Ajusta(itens.Footer.Add<report::CalcText>(
            nome, [formato, valor] { return rtl::FormatFloat(formato, *valor); }, x, 1.0, w, 4.0));
        t->Alignment = TAlignment::Right;
        t->Font.setBold(true);
    };
    itens.Header.Height = 6;
    itens.Detail.Height = 4.5;
    itens.Footer.Height = 6;
    itens.Header.Add<report::Shape>(QStringLiteral("ppLinhaItens"), 0.0, 5.5, 190.0, 0.3);
    itens.Footer.Add<report::Shape>(QStringLiteral("ppLinhaTotais"), 0.0, 0.3, 190.0, 0.3);
    // Each right-aligned heading has the same start and width as its column, so the numbers end
    // right beneath it. The columns reach 183 + 7 = 190, the whole ruled width, so a wider one has
    // to take its room from another.
    if (tipo == kRelVenda) {
        coluna(QStringLiteral("Produto"), 0, 16, false);
        coluna(QStringLiteral("Descrição"), 17, 70, false);
        coluna(QStringLiteral("Quantidade"), 88, 20, true);
        coluna(QStringLiteral("Un."), 110, 8, false);
        coluna(QStringLiteral("Val.Unitário"), 119, 20, true);
        coluna(QStringLiteral("Valor Total"), 140, 22, true);
        coluna(QStringLiteral("Peso"), 163, 18, true);
        coluna(QStringLiteral("Div"), 183, 7, false);
        db(itens.Detail, QStringLiteral("CODIGO_PRODUTO"), 0, 0, 16);
        db(itens.Detail, QStringLiteral("NOME"), 17, 0, 70);
        db(itens.Detail, QStringLiteral("QUANTIDADE"), 88, 0, 20, QStringLiteral("#,0.000"), true);
        db(itens.Detail, QStringLiteral("TIPO_UNIDADE"), 110, 0, 8);
        // A computed text and not a plain column, because the number of decimals depends on the
        // whole order and not on this row.
        Ajusta(itens.Detail.Add<report::CalcText>(QStringLiteral("dbVALOR_UNITARIO"), preco, 119.0, 0.0, 20.0,
                                                  4.0))
            ->Alignment = TAlignment::Right;
        db(itens.Detail, QStringLiteral("VALOR_TOTAL"), 140, 0, 22, QStringLiteral("#,0.00"), true);
        db(itens.Detail, QStringLiteral("PESO_LIQUIDO"), 163, 0, 18, QStringLiteral("#,0.000"), true);
        db(itens.Detail, QStringLiteral("PROBLEMA_CADASTRAL"), 183, 0, 7);
        total(QStringLiteral("ppTotalQuantidade"), 88, 20, QStringLiteral("#,0.000"), &totQuantidade_);
        total(QStringLiteral("ppTotalValor"), 140, 22, QStringLiteral("#,0.00"), &totValor_);
        total(QStringLiteral("ppTotalPeso"), 163, 18, QStringLiteral("#,0.000"), &totPeso_);
    } else if (tipo == kRelDistribuicao) {
        // Only product, quantity and unit are shown here. The group header still works out all the
        // totals, but the quantity alone is printed.
        coluna(QStringLiteral("Produto"), 0, 16, false);
        coluna(QStringLiteral("Descrição"), 17, 110, false);
        coluna(QStringLiteral("Qtde. Solicitada"), 130, 28, true);
        coluna(QStringLiteral("Unid."), 160, 12, false);
        db(itens.Detail, QStringLiteral("CODIGO_PRODUTO"), 0, 0, 16);
        db(itens.Detail, QStringLiteral("NOME"), 17, 0, 110);
        db(itens.Detail, QStringLiteral("QUANTIDADE"), 130, 0, 28, QStringLiteral("#,0.000"), true);
        db(itens.Detail, QStringLiteral("TIPO_UNIDADE"), 160, 0, 12);
        lbl(itens.Footer, QStringLiteral("TOTAL"), 100, 1, 20)->Font.setBold(true);
        total(QStringLiteral("ppTotalQuantidade"), 130, 28, QStringLiteral("#,0.000"), &totQuantidade_);
    } else {
        // Model B, the one kind left. Its twelve columns fill the 190 of the ruled width, the last
        // being 176 + 14, so none can grow without another shrinking.
        coluna(QStringLiteral("Item"), 0, 7, false);
        coluna(QStringLiteral("Produto"), 7, 50, false);
        // This heading runs from 57 to 73, over the quantity, which ends at 70, and the start of
        // the unit column at 71. The unit has no heading of its own.
        coluna(QStringLiteral("Quantidade"), 57, 16, true);
        coluna(QStringLiteral("Valor Un."), 79, 14, true);
        coluna(QStringLiteral("Total Produto"), 93, 17, true);
        coluna(QStringLiteral("IPI (%)"), 110, 9, true);
        coluna(QStringLiteral("Valor IPI"), 119, 12, true);
        coluna(QStringLiteral("ICMS (%)"), 131, 11, true);
        coluna(QStringLiteral("Total Item"), 142, 15, true);
        coluna(QStringLiteral("Div"), 157, 5, false);
        coluna(QStringLiteral("Peso Bruto"), 162, 14, true);
        coluna(QStringLiteral("Peso Líquido"), 176, 14, true);
        // Numbers the items within the order: the group header sets item_ to 0, so the first line
        // prints 01. The step is taken in BeforePrint so that the band's own text already sees the
        // new number.
        itens.Detail.BeforePrint = [this](report::Band&) { ++item_; };
        Ajusta(itens.Detail.Add<report::CalcText>(
            QStringLiteral("ppItem"), [this] { return rtl::FormatFloat(QStringLiteral("00"), item_); }, 0.0,
            0.0, 7.0, 4.0));
        db(itens.Detail, QStringLiteral("COD_NOME_PRODUTO"), 7, 0, 50);
        db(itens.Detail, QStringLiteral("QUANTIDADE"), 57, 0, 13, QStringLiteral("#,0.00"), true);
        db(itens.Detail, QStringLiteral("TIPO_UNIDADE_MEDIDA_PRODUTO"), 71, 0, 7);
        Ajusta(itens.Detail.Add<report::CalcText>(QStringLiteral("dbVALOR_UNITARIO"), preco, 79.0, 0.0, 14.0,
                                                  4.0))
            ->Alignment = TAlignment::Right;
        db(itens.Detail, QStringLiteral("VALOR_TOTAL"), 93, 0, 17, QStringLiteral("#,0.00"), true);
        db(itens.Detail, QStringLiteral("ALIQ_IPI"), 110, 0, 9, QStringLiteral("#,0.00"), true);
        db(itens.Detail, QStringLiteral("VALOR_IPI"), 119, 0, 12, QStringLiteral("#,0.00"), true);
        db(itens.Detail, QStringLiteral("ALIQ_ICMS"), 131, 0, 11, QStringLiteral("#,0.00"), true);
        db(itens.Detail, QStringLiteral("TOTAL_ITEM"), 142, 0, 15, QStringLiteral("#,0.00"), true);
        db(itens.Detail, QStringLiteral("PROBLEMA_CADASTRAL"), 158, 0, 4);
        db(itens.Detail, QStringLiteral("PESO_BRUTO"), 162, 0, 14, QStringLiteral("#,0.000"), true);
        db(itens.Detail, QStringLiteral("PESO_LIQUIDO"), 176, 0, 14, QStringLiteral("#,0.000"), true);
        total(QStringLiteral("ppTotalValor"), 93, 17, QStringLiteral("#,0.00"), &totValor_);
        total(QStringLiteral("ppTotalIpi"), 119, 12, QStringLiteral("#,0.00"), &totIpi_);
        // TOTAL_ITEM includes the freight share, so this total can exceed the value and IPI totals
        // added together. Where 30 of freight is shared out exactly, the difference is 30.
        total(QStringLiteral("ppTotalItem"), 142, 15, QStringLiteral("#,0.00"), &totItem_);
        total(QStringLiteral("ppTotalPesoBruto"), 162, 14, QStringLiteral("#,0.000"), &totPesoBruto_);
        total(QStringLiteral("ppTotalPeso"), 176, 14, QStringLiteral("#,0.000"), &totPeso_);
    }

    report::Band& gf = *g.Footer;
    gf.Height = 16;
    lbl(gf, tipo == kRelDistribuicao ? QStringLiteral("Observações:") : QStringLiteral("Observações"), 0, 1,
        30)
        ->Font.setBold(true);
    auto* memo = Ajusta(gf.Add<report::Memo>(QStringLiteral("ppObservacoes"), 0.0, 5.0, 190.0, 5.0));
    // The order query has already joined the three kinds of note in this one column, with blank
    // space between them, so the memo needs no logic of its own.
    memo->DataField = QStringLiteral("observacoes_concatenadas");
    if (tipo != kRelDistribuicao) {
        auto* divergencia = lbl(gf, kDivergencia, 0, 11, 190);
        divergencia->Name = QStringLiteral("lblDivergencia");
        divergencia->Color = Qt::red;
        // One label serves the footers of all orders, so its visibility is set again for each from
        // the flag the group header worked out. Without this, the warning of one order would stay
        // on for the next.
        gf.BeforePrint = [this, divergencia](report::Band&) { divergencia->Visible = divergencia_; };
    }
    // Everything about an order is in its group bands. The rows of Q_Pedidos only drive the
    // groups, so the detail band takes no room.
    r.Detail.Height = 0;
}

// ---- The dot-matrix layout -----------------------------------------------------------------------------

void TF_DigitacaoPedidoParametroRelatorio::ImprimeMatricial(bool imprime) {
    const bool umPorPagina = RadioGroup2->ItemIndex() == kUmPorPagina;
    RDprint1->TamanhoQteLinhas = umPorPagina ? 33 : 66;
    RDprint1->TamanhoQteColunas = 80;
    RDprint1->TamanhoQteLPP = textprint::Seis;
    RDprint1->Titulo = QStringLiteral("Impressão de Pedidos");
    // The two buttons differ only in this setting; the lines sent are the same for preview and
    // print.
    RDprint1->OpcoesPreview.Preview = !imprime;
    RDprint1->Abrir();
    try {
        vQtdePedidos = 1;
        // Offset of the order's block. Printing starts at S + 1, so a value of 1 leaves the first
        // line of the page blank.
        int S = 1;
        // A page is turned only for an order still to come: the job ends on its last printed page.
        const int total = Q_Pedidos->RecordCount();
        int impressos = 0;
        for (Q_Pedidos->First(); !Q_Pedidos->Eof(); Q_Pedidos->Next()) {
            ImprimePedidoMatricial(S);
            const bool ultimo = ++impressos >= total;
            if (umPorPagina) {
                if (!ultimo) RDprint1->Novapagina();
                S = 1;
            } else if (vQtdePedidos < 2) {
                // A counter of 1 means the upper block has just been filled, so the next order
                // goes into the lower one and the increment below makes the counter 2. After that
                // order the page is turned, and 0 with the same increment gives 1 for the new
                // page.
                S = 35;
            } else {
                if (!ultimo) RDprint1->Novapagina();
                vQtdePedidos = 0;
                S = 1;
            }
            ++vQtdePedidos;
        }
    } catch (...) {
        // Gives up the open job before the error goes on, so a run that broke off is not ended
        // with Fechar like a complete one.
        RDprint1->Cancela();
        throw;
    }
    RDprint1->Fechar();
}

// Prints one order as a block relative to S: heading on S + 1 to S + 9, items from S + 10, and the
// closing lines on S + 28 and S + 29 however few items there are. These fixed places are what lets
// ImprimeMatricial put two blocks on a page. The caller turns the page between orders; the item
// loop turns it only inside a long one.
void TF_DigitacaoPedidoParametroRelatorio::ImprimePedidoMatricial(int S) {
    auto P = [this](const char* c) { return Q_Pedidos->FieldByName(QLatin1String(c))->AsString(); };
    auto direita = [this](int linha, const QString& texto) {
        // Puts the last character in column 80: a text of 15 characters, such as "DATA " with a
        // date, starts at 80 - 15 + 1 = 66. The 80 has to agree with TamanhoQteColunas and with
        // the length of traco.
        RDprint1->Imp(linha, 80 - int(texto.size()) + 1, texto);
    };
    const QString traco(80, QLatin1Char('-'));
    RDprint1->Imp(S + 1, 2, QStringLiteral("PEDIDO ") + P("NUMERO_PEDIDO"));
    direita(S + 1,
            QStringLiteral("DATA ") +
                rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                    Q_Pedidos->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime()));
    RDprint1->Imp(S + 2, 1, traco);
    RDprint1->Imp(
        S + 3, 2,
        (QStringLiteral("CLIENTE    ") + P("CODIGO_CLIENTE") + QStringLiteral(" - ") + P("NOME_CLIENTE"))
            .left(49));
    RDprint1->Imp(S + 3, 50, QStringLiteral("VENDEDOR ") + P("NOME_FANTASIA_REPRESENTANTE").left(40));
    RDprint1->Imp(S + 4, 2, QStringLiteral("ENDERECO   ") + P("CLIENTE_ENDERECO_NUMERO"));
    RDprint1->Imp(S + 4, 50, QStringLiteral("BAIRRO   ") + P("CLIENTE_BAIRRO"));
    RDprint1->Imp(
        S + 5, 2,
        QStringLiteral("CIDADE     ") + P("CLIENTE_CIDADE") + QStringLiteral("-") + P("CLIENTE_UF"));
    RDprint1->Imp(S + 5, 50, QStringLiteral("FONE     ") + P("FONE_CLIENTE"));
    RDprint1->Imp(S + 6, 2,
                  QStringLiteral("COND PAGTO ") + P("DESCRICAO_CONDICAO_PAGAMENTO") + QStringLiteral(" - ") +
                      P("ESPECIE_COBRANCA"));
    RDprint1->Imp(S + 7, 1, traco);
    RDprint1->Imp(S + 8, 2, QStringLiteral("PRODUTO"));
    RDprint1->Imp(S + 8, 10, QStringLiteral("DESCRIÇÃO"));
    RDprint1->Imp(S + 8, 52, QStringLiteral("UNID."));
    RDprint1->Imp(S + 8, 60, QStringLiteral("QTDE"));
    direita(S + 8, QStringLiteral("UNITÁRIO"));
    RDprint1->Imp(S + 9, 1, traco);

    AbreItens();
    int linha = S + 10;
    for (Q_ItemPedido->First(); !Q_ItemPedido->Eof(); Q_ItemPedido->Next()) {
        if (linha > S + 25) {
            // The continuation mark goes under the block's last item line, clear of the items and of the
            // two closing lines.
            direita(S + 26, QStringLiteral("**Continua**"));
            RDprint1->Novapagina();
            linha = S + 11;
        }
        auto I = [this](const char* c) { return Q_ItemPedido->FieldByName(QLatin1String(c)); };
        RDprint1->Imp(linha, 2, I("CODIGO_PRODUTO")->AsString());
        // Cut to 40 characters, so the name ends in column 49 at the latest and stays clear of the
        // unit at 52.
        RDprint1->Imp(linha, 10, I("NOME")->AsString().left(40));
        RDprint1->Imp(linha, 52, I("TIPO_UNIDADE_MEDIDA_PRODUTO")->AsString());
        RDprint1->Imp(linha, 60, rtl::FormatFloat(QStringLiteral(",0.00#"), I("QUANTIDADE")->AsFloat()));
        // The same switch as in the banded reports, by the order's most precise price: from 3
        // decimals on, at least four are printed and a fifth if there is one; otherwise two and a
        // possible third.
        direita(linha, rtl::FormatFloat(I("QTDE_DECIMAL")->AsInteger() >= 3 ? QStringLiteral(",0.0000#")
                                                                            : QStringLiteral(",0.00#"),
                                        I("VALOR_UNITARIO")->AsFloat()));
        ++linha;
    }
    RDprint1->Imp(S + 28, 3, QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
    RDprint1->Imp(S + 29, 3, QStringLiteral("NAO ACEITAREMOS RECLAMACOES POSTERIORES"));
}
