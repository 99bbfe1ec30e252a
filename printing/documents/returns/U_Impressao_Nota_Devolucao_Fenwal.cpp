/*
 * Builds the description of a continuous, multi-sheet return-note form from a table of positions,
 * so that two layouts can share one design. fenwal::Membro turns a TPosicoes into field lists,
 * queries and callbacks, and the shared devolucao routine drives them. Product rows print through
 * Produto, discount and SUFRAMA rows through Texto, and sheets that go on get the Continuacao
 * list. After the last sheet's footer, Notas adds the referenced notes. The fenwal flag switches
 * the row order, the preview, the handling of the brought-forward row, the observations and the
 * stub line.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Fenwal.h"

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

using devolucao::TextoDe;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;

namespace {

using fenwal::TPosicoes;

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kAutorizacao = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");

// Shares its name with the function further down that builds the text row's columns; the arguments
// decide which one is called.
QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
double Valor(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}
// Decides three things: the fixed CNPJ and the word ISENTO in the header, and whether the footer
// shows a gross weight.
bool Exterior(const data::Dataset& d) {  // customer type "E": exempt
    return Texto(d, "TIPO_PESSOA") == QLatin1String("E");
}

// The items, the discounts of the returned notes (all but "ES") and a SUFRAMA row per returned note whose
// category validates it while the customer's code is valid on the note's date.
QString SqlItens(bool ordenado) {
    // The three branches must keep the same 23 columns in the same order. DISTINCT includes the
    // item's id, so it removes copies made by the joins but keeps two items with equal data. ORDER
    // BY 11, 1 sorts by product code and then item id; Oracle puts NULL last, so the discount and
    // SUFRAMA rows, which have no product code, follow the products. A column added before the
    // eleventh would change the sort. The SUFRAMA branch gives a NULL total, which Texto tests.
    return QStringLiteral(
               "SELECT DISTINCT DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.PESO, \n"
               "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
               "       DECODE(NVL(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, PRODUTO.CODIGO_UNIDADE_MEDIDA), 'KG', \n"
               "              DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, \n"
               "              DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) "
               "VALOR_TOTAL_PRODUTO, \n"
               "       PRODUTO.CODIGO_PRODUTO, \n"
               "       NVL(ITEM_PEDIDO.DESCRICAO_FATURAMENTO, PRODUTO.DESCRICAO_FATURAMENTO) DESCRICAO_PRODUTO, \n"
               "       NVL(ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA, PRODUTO.CODIGO_UNIDADE_MEDIDA) "
               "CODIGO_UNIDADE_MEDIDA, \n"
               "       DECODE(NA.CODIGO_NATUREZA_REVERSA, TRUNC(NA.CODIGO_NATUREZA_REVERSA), \n"
               "              TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999'), TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999.9')) "
               "CODIGO_NATUREZA_OPERACAO, \n"
               "       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL, \n"
               "       DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA, \n"
               "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, \n"
               "       ITEM_GRUPO_ICMS.OBSERVACAO, \n"
               "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, \n"
               "       PRODUTO.EMBALAGEM, \n"
               "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, \n"
               "       NOTA_SAIDA.NOTA_SAIDA, \n"
               "       0 VALOR_DESCONTO \n"
               "  FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA, \n"
               "       VELDA_VEN.ITEM_SAIDA_PRODUTO, VELDA_VEN.PRODUTO, VELDA_FIN.CLIENTE, \n"
               "       VELDA_VEN.ITEM_GRUPO_ICMS, VELDA_VEN.GRUPO_ICMS, VELDA_MAT.ESTADO, VELDA_MAT.NOTA_SAIDA, \n"
               "       VELDA_VEN.ITEM_PEDIDO, VELDA_MAT.NATUREZA_OPERACAO NA, VELDA_FIS.CLASSIFICACAO_FISCAL CF \n"
               " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = "
               "DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA \n"
               "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
               "   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
               "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
               "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
               "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
               "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
               "   AND ESTADO.UF = CLIENTE.UF \n"
               "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
               "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS \n"
               "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF \n"
               "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO \n"
               "   AND ITEM_PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO \n"
               "   AND NVL(ITEM_PEDIDO.SEQUENCIAL_PRODUTO_FATURAMENTO, ITEM_PEDIDO.SEQUENCIAL_PRODUTO) = "
               "ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO \n"
               "   AND NA.CODIGO_NATUREZA_OPERACAO = ITEM_GRUPO_ICMS.CODIGO_NATUREZA_OPERACAO \n"
               "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PRODUTO.ID_CLASSIFICACAO_FISCAL \n"
               "UNION ALL \n"
               "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM, DCN.ID_DEVOLUCAO_CLIENTE_NOTA, 0 SEQUENCIAL_PRODUTO, \n"
               "       0 QUANTIDADE, 0 VALOR_UNITARIO, NULL CODIGO_ALMOXARIFADO, NULL SEQUENCIAL_CONTA_CORRENTE, \n"
               "       0 PESO, NULL SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
               "       NSD.VALOR VALOR_TOTAL_PRODUTO, \n"
               "       NULL CODIGO_PRODUTO, \n"
               "       DECODE(NSD.TIPO,'PR','DESCONTO PROMOCIONAL.....:  ','CO','DESCONTO CONCEDIDO.......:  ',"
               "'SF','DESCONTO DE ')|| \n"
               "       TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00')||'% '||DECODE(NSD.TIPO,'SF','(Art. 84 do anexo I do "
               "RICMS)')) DESCRICAO_PRODUTO, \n"
               "       NULL CODIGO_UNIDADE_MEDIDA, NULL CODIGO_NATUREZA_OPERACAO, NULL CLASSIFICACAO_FISCAL, \n"
               "       DCN.SEQUENCIAL_NOTA_SAIDA, NULL CODIGO_SITUACAO_TRIBUTARIA, NULL OBSERVACAO, \n"
               "       0 ALIQUOTA_ICMS, NULL EMBALAGEM, 0 DESCONTO, 0 NOTA_SAIDA, 0 VALOR_DESCONTO \n"
               "  FROM VELDA_MAT.NOTA_SAIDA_DESCONTO NSD, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN \n"
               " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA \n"
               "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
               "   AND NSD.TIPO <> 'ES' \n"
               "UNION ALL \n"
               "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM, DCN.ID_DEVOLUCAO_CLIENTE_NOTA, 0 SEQUENCIAL_PRODUTO, \n"
               "       0 QUANTIDADE, 0 VALOR_UNITARIO, NULL CODIGO_ALMOXARIFADO, NULL SEQUENCIAL_CONTA_CORRENTE, \n"
               "       0 PESO, NULL SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
               "       NULL VALOR_TOTAL_PRODUTO, \n"
               "       NULL CODIGO_PRODUTO, \n"
               "       'Cod. Suframa: ' || CLIENTE.SUFRAMA DESCRICAO_PRODUTO, \n"
               "       NULL CODIGO_UNIDADE_MEDIDA, NULL CODIGO_NATUREZA_OPERACAO, NULL CLASSIFICACAO_FISCAL, \n"
               "       DCN.SEQUENCIAL_NOTA_SAIDA, NULL CODIGO_SITUACAO_TRIBUTARIA, NULL OBSERVACAO, \n"
               "       0 ALIQUOTA_ICMS, NULL EMBALAGEM, 0 DESCONTO, 0 NOTA_SAIDA, 0 VALOR_DESCONTO \n"
               "  FROM VELDA_MAT.NOTA_SAIDA NS, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN, VELDA_VEN.CATEGORIA_PEDIDO CP, \n"
               "       VELDA_FIN.CLIENTE \n"
               " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA \n"
               "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
               "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO \n"
               "   AND CP.VALIDA_SUFRAMA = 1 \n"
               "   AND CLIENTE.CODIGO_CLIENTE = NS.CODIGO_CLIENTE \n"
               "   AND CLIENTE.SUFRAMA IS NOT NULL \n"
               "   AND NS.DATA_EMISSAO <= CLIENTE.DATA_VALIDADE_SUFRAMA \n") +
           (ordenado ? QStringLiteral("ORDER BY 11, 1 ") : QString());
}


// Each style used for a form's fields passes through here or sits in a list that only Fenwal
// prints. With estilos false the default font comes back and the text prints plain.
textprint::TFonte Estilo(const TPosicoes& p, textprint::TFonte f) {
    return p.estilos ? f : textprint::TFonte();
}

// Takes a row and column pair straight from the position table. A corte of 0 leaves the text
// uncut, which is how a form without a limit for a field is written in the table.
Campo F(const TPosicoes& p, const int (&lc)[2], const char* origem, int corte = 0, textprint::TFonte estilo = {}) {
    return Fixo(lc[0], lc[1], QLatin1String(origem), QString(), corte, 0, Estilo(p, estilo));
}

std::vector<Campo> Cabecalho(const TPosicoes& p) {
    using formulario::Calculado;
    // The CNPJ and the state registration each appear twice at the same position, under opposite
    // conditions, so exactly one of the two prints. Changing one condition without the other would
    // overprint or leave the box blank.
    return {
        Literal(p.xx[0], p.xx[1], QStringLiteral("XX")),
        F(p, p.natureza, "DESCRICAO_NATUREZA_OPERACAO", 40, textprint::comp17),
        // 5202 prints 5.202.
        Calculado(p.codigoNatureza[0], p.codigoNatureza[1],
                  [](const data::Dataset& d) {
                      // The trim matters because the point goes after the first character: with a
                      // blank in front, 5202 would lose its place and print the point before the
                      // 5.
                      const QString c = Texto(d, "CODIGO_NATUREZA_OPERACAO").trimmed();
                      return c.left(1) + QLatin1Char('.') + c.mid(1, 15);
                  },
                  Estilo(p, textprint::comp20)),
        F(p, p.razao, "RAZAO_SOCIAL_CLIENTE", p.corteRazao, textprint::comp17),
        formulario::Se(Literal(p.cgc[0], p.cgc[1], QStringLiteral("00.000.000/0000-00")), Exterior),
        formulario::Se(devolucao::Documento(p.cgc[0], p.cgc[1], true),
                       [](const data::Dataset& d) { return !Exterior(d); }),
        TextoDe(p.emissao[0], p.emissao[1], "DATA_EMISSAO"),
        F(p, p.endereco, "ENDERECO_CLIENTE", p.corteEndereco, textprint::comp17),
        F(p, p.bairro, "BAIRRO_CLIENTE", p.corteBairro, textprint::comp17),
        F(p, p.cep, "CEP_CLIENTE"),
        TextoDe(p.entrada[0], p.entrada[1], "DATA_ENTRADA"),
        F(p, p.cidade, "CIDADE_CLIENTE"),
        F(p, p.fone, "FONE_CLIENTE", 0, textprint::comp17),
        F(p, p.uf, "UF_CLIENTE"),
        formulario::Se(Literal(p.inscricao[0], p.inscricao[1], QStringLiteral("ISENTO")), Exterior),
        formulario::Se(F(p, p.inscricao, "INSCRICAO_ESTADUAL_CLIENTE"),
                       [](const data::Dataset& d) { return !Exterior(d); }),
    };
}

// Compares the unit exactly as the items query returns it, which prefers the outgoing note's unit
// to the product's own.
bool Quilo(const data::Dataset& d) {
    return Texto(d, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG");
}

// The columns a product and a text row share: nature, classification, tax situation and unit.
void Comuns(const TPosicoes& p, std::vector<Campo>& c, textprint::TFonte e) {
    // A column of 0 means that the form has no place for the nature on the item row, so the field
    // is left out. In text rows the query gives NULL for all four columns, which leaves room for
    // the longer description.
    if (p.natureza2) c.push_back(Corrente(p.natureza2, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), 25, 0, e));
    c.push_back(Corrente(p.classificacao, QStringLiteral("CLASSIFICACAO_FISCAL"), QString(), 4, 0, e));
    c.push_back(Corrente(p.cst, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), 0, 0, e));
    c.push_back(Corrente(p.unidade, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 2, 0, e));
}

std::vector<Campo> Produto(const TPosicoes& p) {
    const textprint::TFonte e = Estilo(p, textprint::comp12);
    // The position table decides the layout: a weight column other than 0 selects the first
    // branch, 0 the second.
    std::vector<Campo> c = {Corrente(p.codigo, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5, e)};
    if (p.peso) {
        // Drusko: the weight and the quantity in columns of their own.
        c.push_back(Corrente(p.descricao, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 27, 0, e));
        // Weight and quantity share one mask and one width here, so both appear whatever the unit
        // is.
        c.push_back(Corrente(p.peso, QStringLiteral("PESO"), QLatin1String(p.mascaraQuantidade), 0, 12, e));
        Comuns(p, c, e);
        c.push_back(Corrente(p.quantidade, QStringLiteral("QUANTIDADE"), QLatin1String(p.mascaraQuantidade), 0, 12, e));
    } else {
        // Fenwal: a product sold by the kilogram shows its quantity in the description, its weight below.
        Campo d = formulario::Calculado(0, p.descricao, [](const data::Dataset& r) {
            // With a quantity of 3 the mask gives 003, so the text is at most 20 + 3 + 3 = 26
            // characters, close to the 27 allowed to other products. The shorter cut of the name
            // makes room for the quantity.
            return Quilo(r) ? Texto(r, "DESCRICAO_PRODUTO").left(20) + QStringLiteral(" - ") +
                                  rtl::FormatFloat(QStringLiteral("00#.###"), Valor(r, "QUANTIDADE"))
                            : Texto(r, "DESCRICAO_PRODUTO").left(27);
        }, e);
        // Calculado expects a fixed row, and the 0 passed above is not a real one. This flag makes
        // the field follow the current item row.
        d.corrente = true;
        c.push_back(d);
        Comuns(p, c, e);
        // The table is captured by value because the field outlives this call: it is stored in the
        // member description and used at print time. The filling to 12 is done by hand, since the
        // text is computed and not formatted by the field.
        Campo q = formulario::Calculado(0, p.quantidade, [p](const data::Dataset& r) {
            return formulario::PreencheEsquerda(
                rtl::FormatFloat(QLatin1String(p.mascaraQuantidade), Valor(r, Quilo(r) ? "PESO" : "QUANTIDADE")), 12);
        }, e);
        // As with the description, this replaces the row 0 given above by the current one.
        q.corrente = true;
        c.push_back(q);
    }
    c.push_back(Corrente(p.unitario, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 9, e));
    c.push_back(Corrente(p.total, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10, e));
    return c;
}

// The columns of a discount or SUFRAMA row. The description may run to 50 characters instead of
// 27, as no code, quantity or unit price is printed beside it.
std::vector<Campo> Texto(const TPosicoes& p) {
    const textprint::TFonte e = Estilo(p, textprint::comp12);
    std::vector<Campo> c = {Corrente(p.descricao, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 50, 0, e)};
    Comuns(p, c, e);
    // A discount row has a total and prints it, even when it is 0. The SUFRAMA row has NULL, and
    // the test keeps its column blank.
    c.push_back(formulario::Se(Corrente(p.total, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10, e),
                               [](const data::Dataset& d) {
                                   return !d.FieldByName(QStringLiteral("VALOR_TOTAL_PRODUTO"))->IsNull();
                               }));
    return c;
}

QString CgcTransportadora(const data::Dataset& d) {
    QString cgc = Texto(d, "CGC_TRANSPORTADORA");
    // An empty value or a lone point is printed as it stands; any other text goes through the CNPJ
    // formatting.
    return cgc.isEmpty() || cgc == QLatin1String(".") ? cgc : FormataCNPJ(cgc);
}

std::vector<Campo> Rodape(const TPosicoes& p) {
    // The figures are filled on the left to 10 characters so that their decimals line up: 9.50 has
    // 4 characters and gets 6 in front.
    const auto V = [](int l, int c, const char* origem) {
        return devolucao::Numero(l, c, origem, "###,###,##0.00", 10, formulario::TAlinhamento::PreencheEsquerda);
    };
    // Rows and columns come from the table, so the same list serves both forms. The net weight
    // prints for every customer, the gross weight only under the Exterior test.
    return {
        V(p.totais1, p.base, "BASE_ICMS"),
        V(p.totais1, p.imposto, "IMPOSTO_ICMS"),
        V(p.totais1, p.totalProdutos, "TOTAL_PRODUTOS"),
        V(p.totais2, p.frete, "FRETE"),
        V(p.totais2, p.despesas, "DESPESAS_ACESSORIAS"),
        V(p.totais2, p.ipi, "VALOR_TOTAL_IPI"),
        V(p.totais2, p.valorTotal, "VALOR_TOTAL"),
        Fixo(p.transp1, p.razaoT, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(p.transp1, p.tipoFrete, QStringLiteral("TIPO_FRETE")),
        Fixo(p.transp1, p.placa, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, Estilo(p, textprint::comp12)),
        formulario::Calculado(p.transp1, p.cgcT, CgcTransportadora),
        Fixo(p.transp2, p.enderecoT, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(p.transp2, p.cidadeT, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(p.transp2, p.ufT, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(p.transp2, p.inscricaoT, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(p.volumes, p.qtdVolumes, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(p.volumes, p.especie, QStringLiteral("ESPECIE_VOLUMES")),
        formulario::Se(devolucao::Numero(p.volumes, p.pesoBruto, "PESO_BRUTO", "###.00", 10,
                                         formulario::TAlinhamento::PreencheEsquerda),
                       Exterior),
        devolucao::Numero(p.volumes, p.pesoLiquido, "PESO_LIQUIDO", "###.00", 10,
                          formulario::TAlinhamento::PreencheEsquerda),
    };
}

// Fenwal's stub line, on every sheet.
std::vector<Campo> Canhoto() {
    // The positions are written here and not in TPosicoes because one form alone has this line. It
    // is reached by two ways: through Continuacao on sheets that go on, and through the callback
    // after the footer on the last one.
    return {
        Fixo(69, 24, QStringLiteral("RAZAO_SOCIAL_CLIENTE"), QString(), 60, 0, textprint::comp17),
        devolucao::Numero(69, 57, "VALOR_TOTAL", "#0.00", 10, formulario::TAlinhamento::PreencheEsquerda),
    };
}

// A run of asterisks: its row, its first column and how many to print.
struct TEnchimento {
    int linha, coluna, tamanho;
};

// The rows, 47 to 56, are those of the totals, carrier and volumes in kFenwal. A footer row moved
// in that table has to be moved here as well, or the asterisks miss their boxes.
const std::vector<TEnchimento> kEnchimentoFenwal = {
    {47, 2, 10},  {47, 20, 10}, {47, 36, 10}, {47, 50, 10}, {47, 67, 10}, {49, 2, 10}, {49, 20, 10},
    {49, 36, 10}, {49, 50, 10}, {49, 67, 10}, {52, 53, 10}, {52, 67, 10}, {54, 67, 10}, {56, 15, 10},
    {56, 33, 10}, {56, 44, 10}, {56, 57, 10}, {56, 71, 10}, {52, 2, 20},  {54, 2, 20},  {54, 44, 20},
    {52, 63, 2},  {54, 63, 2},  {56, 2, 2}};

// Follows the footer rows 60, 63, 67, 69 and 72 of the other form's position table and has to move
// with them.
const std::vector<TEnchimento> kEnchimentoDrusko = {
    {60, 3, 10},   {60, 40, 10},  {60, 77, 10},  {60, 115, 10}, {60, 145, 10}, {63, 3, 10},  {63, 40, 10},
    {63, 77, 10},  {63, 115, 10}, {63, 145, 10}, {67, 105, 10}, {67, 135, 10}, {69, 135, 10}, {72, 30, 10},
    {72, 45, 10},  {72, 75, 10},  {72, 105, 10}, {72, 150, 10}, {67, 3, 20},   {69, 3, 20},   {69, 75, 20},
    {67, 89, 2},   {67, 124, 2},  {69, 124, 2},  {72, 3, 2}};

// Fills the footer boxes of a sheet that goes on with asterisks, so the figures of Rodape stand on
// the last sheet only.
std::vector<Campo> Continuacao(const std::vector<TEnchimento>& enchimento, bool fenwal) {
    std::vector<Campo> c;
    for (const TEnchimento& e : enchimento)
        c.push_back(Literal(e.linha, e.coluna, QString(e.tamanho, QLatin1Char('*'))));
    if (fenwal) {
        // Printed after the carry-forward line, which ends its sheet's rows on row 36.
        c.push_back(Literal(37, 8, kAutorizacao));
        // These fields read the header's data, so a sheet that goes on already shows the customer
        // and the note's full value in the stub.
        for (const Campo& s : Canhoto()) c.push_back(s);
    }
    return c;
}

// Pads to two digits: 3 gives 03 and 12 stays 12. A longer number is not cut.
QString Duas(int n) {
    return rtl::FormatFloat(QStringLiteral("00"), n);
}

// The referenced notes, and (Fenwal) the ICMS-group observations of the first row's outgoing note below
// them, in pieces of 70 in comp17, down to row 64: the sheet mark and the stub line are below.
void Notas(formulario::TFormularioNota& f, data::Dataset& cab, data::Dataset& itens, const TPosicoes& p,
           bool observacoes) {
    // The header row supplies the return's key, so cab must stand on the return being printed.
    data::Query q(&Data_Base(), QStringLiteral("Q_Notas_Referenciadas"));
    q.SQL().SetText(QStringLiteral(" SELECT NS.NOTA_SAIDA, NS.DATA_EMISSAO\n"
                                   "  FROM VELDA_MAT.NOTA_SAIDA NS,\n"
                                   "       VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
                                   " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
                                   "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE "));
    q.ParamByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->SetAsFloat(Valor(cab, "ID_DEVOLUCAO_CLIENTE"));
    q.Open();
    // Stays 0 when no note is listed; the starting row of the observations depends on it.
    int ultima = 0;
    if (!q.Eof()) {
        // The heading prints only when at least one note follows.
        f.Imp(p.notas, p.colunaNotas, QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
        // Stops at the end of the query or at the last row reserved for notes, whichever comes
        // first. With rows 59 and 62 in kFenwal the heading takes 59 and up to three notes take 60
        // to 62; later notes are not listed.
        for (int linha = p.notas + 1; linha <= p.ultimaNota && !q.Eof(); ++linha, q.Next()) {
            f.Imp(linha, p.colunaNotas,
                  QStringLiteral("NOTA FISCAL Nro. ") + Texto(q, "NOTA_SAIDA") + QStringLiteral(" EMITIDA EM: ") +
                      Texto(q, "DATA_EMISSAO"));
            ultima = linha;
        }
    }
    // Equal figures mean that the whole product value is in the ICMS base, and then no observation
    // is printed. The comparison is exact, so a difference of one cent is enough to go on.
    if (!observacoes || Valor(cab, "TOTAL_PRODUTOS") == Valor(cab, "BASE_ICMS")) return;
    // Printing the rows has moved the cursor, so it is put back to reach the first row. It stays
    // there afterwards, which matters to code that reads the items later.
    itens.First();
    // Only this row's outgoing note is asked for observations, even when the return refers to
    // several. Without items the key is 0.
    const double nota = itens.Eof() ? 0 : Valor(itens, "SEQUENCIAL_NOTA_SAIDA");
    auto obs = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Observacao_Grupo_Icms"));
    // DISTINCT prints an observation shared by several products once. Carriage returns are removed
    // here and the text is made one line below, because the pieces are cut by length. In Oracle an
    // RTRIM of blanks gives NULL, so the last condition drops blank observations too.
    obs->SQL().SetText(QStringLiteral(
        " SELECT DISTINCT \n"
        "        (REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,450),CHR(13),'')) OBSERVACAO \n"
        "   FROM VELDA_VEN.ITEM_GRUPO_ICMS, VELDA_MAT.ESTADO, VELDA_VEN.ITEM_SAIDA_PRODUTO, \n"
        "        VELDA_MAT.NOTA_SAIDA, VELDA_VEN.PEDIDO, VELDA_FIN.CLIENTE, VELDA_VEN.PRODUTO \n"
        "  WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA \n"
        "    AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA \n"
        "    AND PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO \n"
        "    AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
        "    AND ESTADO.UF = CLIENTE.UF \n"
        "    AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO \n"
        "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
        "    AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF \n"
        "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO \n"
        "    AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO)           IS NOT NULL "));
    obs->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
    obs->Open();
    // Leaves one blank row after the notes: with notes on 60 and 61 the text starts on 63. Without
    // notes it starts on the row after p.notas, 60 for Fenwal.
    int linha = ultima > 0 ? ultima + 2 : p.notas + 1;
    for (; !obs->Eof(); obs->Next()) {
        const QString texto = TextoEmUmaLinha(Texto(*obs, "OBSERVACAO"));
        // Three pieces carry up to 210 characters of each observation: 160 give rows of 70, 70 and
        // 20.
        for (int i = 0; i < 3; ++i) {
            const QString pedaco = texto.mid(i * 70, 70);
            // An empty piece uses no row, so the next observation follows directly.
            if (pedaco.isEmpty()) continue;
            // Leaves the whole function, not just this observation, because any later piece would
            // land lower still. After three notes the text starts on 64 and a single row is left
            // for it.
            if (linha > 64) return;
            f.Imp(linha, 2, pedaco, textprint::comp17);
            ++linha;
        }
    }
}


}  // namespace

namespace fenwal {

// The result keeps no reference to p: the lambdas hold copies of what they need, so the
// description can outlive the call. It reads this file's masks and asterisk tables, which are
// built at program start; calling it from inside a print function, as both forms do, guarantees
// that they exist by then.
devolucao::TMembroDevolucao Membro(const TPosicoes& p, bool fenwal) {
    devolucao::TMembroDevolucao m;
    m.nome = QLatin1String(p.nome);
    m.pagina.fonte = p.fonte;
    m.pagina.lpp = p.lpp;
    m.pagina.linhas = p.linhas;
    m.pagina.colunas = p.colunas;
    if (!fenwal) m.pagina.preview = true;
    // The default for both forms; Fenwal's print function replaces it after this call.
    m.confirmacao = devolucao::TConfirmacao::SetupIgnorado;
    m.consultaPropriedade = true;
    // Besides the fields named in Cabecalho and Rodape, the header query has to return SUFRAMA,
    // which the rate callback reads, and ID_DEVOLUCAO_CLIENTE, which Notas uses as its key.
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) {
        devolucao::TCabecalhoEntidade forma;
        forma.volumesDevolvidos = true;
        forma.validadeSuframa = true;
        devolucao::PreparaCabecalhoEntidade(q, c, forma);
    };
    // The text is built once and copied into the callback. Only Fenwal asks for the sorted
    // version; without it the order of the rows is left to the database.
    const QString itens = SqlItens(fenwal);
    m.preparaItens = [itens](data::Query& q) { q.SQL().SetText(itens); };
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoNota;
    // At least six digits: 123 prints as 000123.
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    m.numeroCabecalho = {{p.numero[0], p.numero[1], Estilo(p, textprint::expandido)}};
    m.numeroRodape = {{p.rodape[0], p.rodape[1], Estilo(p, textprint::expandido)}};

    m.paginacao = devolucao::TPaginacao::Continua;
    // The rows per sheet also serve as the divisor, so both come from the same entry of the table
    // and cannot drift apart.
    m.capacidade = p.capacidade;
    m.divisor = p.capacidade;
    m.quebraAposUltima = false;
    // Fenwal: a continued sheet that goes on gives its last row to the brought-forward line, so its
    // carry-forward line stays above the authorisation text; the last sheet keeps all eleven.
    m.transporteOcupa = fenwal;
    // With eleven rows a sheet, 22 items take two sheets: eleven on the first, then the
    // brought-forward line and the other eleven on the second. A middle sheet of a longer note
    // carries ten items beside its brought-forward line.
    m.ultimaCheia = fenwal;
    const textprint::TFonte e = Estilo(p, textprint::comp12);
    // The label has 13 characters and 43 points follow, so it fills columns 8 to 63. These columns
    // are written here and not taken from the table, so they are the same for both forms.
    m.linhaATransportar = [](formulario::TFormularioNota& f, int linha, double total) {
        f.Imp(linha, 8, QStringLiteral("A TRANSPORTAR") + QString(43, QLatin1Char('.')));
        f.Imp(linha, 66, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), total), 9));
    };
    m.linhaDeTransporte = [](formulario::TFormularioNota& f, int linha, double total) {
        f.Imp(linha, 8, QStringLiteral("DE TRANSPORTE") + QString(43, QLatin1Char('.')));
        // One column earlier and one character wider than the carry-forward total, so both end on
        // column 74.
        f.Imp(linha, 65, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, total), 10));
    };
    m.continuacao = Continuacao(fenwal ? kEnchimentoFenwal : kEnchimentoDrusko, fenwal);
    // A copy for the callbacks below, which run long after this function has returned.
    const TPosicoes pos = p;
    m.marcaFolha = [pos](formulario::TFormularioNota& f, int n, int folhas, bool continua) {
        // A note that fits on one sheet gets no mark. With three sheets Fenwal prints "Folha 01 /
        // 03 - Continua..." on the first and "Folha 03 / 03" on the last; a form with an empty
        // prefix and no continuation text prints just 01 / 03.
        if (!continua && folhas <= 1) return;
        f.Imp(pos.folha[0], pos.folha[1],
              QLatin1String(pos.prefixoFolha) + Duas(n) + QStringLiteral(" / ") + Duas(folhas) +
                  (continua && pos.continuaFolha ? QStringLiteral(" - Continua...") : QString()));
    };
    m.cabecalho = Cabecalho(p);
    // The first item goes on the row after this one. For Fenwal that is 25, and eleven rows end on
    // 35, which leaves 36 for the carry-forward line and 37 for the authorisation.
    m.linhaAposCabecalho = p.linhaAntesItens;
    // Turns on the two kinds of row: products use the item list, and the rows added by the query's
    // other two branches use the desconto list.
    m.tiposDeLinha = true;
    m.item = Produto(p);
    m.desconto = Texto(p);
    // No ICMS rate for a SUFRAMA customer.
    m.aposProduto = [pos, e](formulario::TFormularioNota& f, const data::Dataset& cab, const data::Dataset& item) {
        if (!Texto(cab, "SUFRAMA").isEmpty()) return;
        // Prints on f.linha, the row the product has just used, so it has to run before the row
        // advances. The mask shows whole percentages: 18 prints as 18 and 0 as 0.
        f.Imp(f.linha, pos.aliquota, rtl::FormatFloat(QStringLiteral("#0"), Valor(item, "ALIQUOTA_ICMS")), e);
    };
    m.rodape = Rodape(p);
    // Receives the items as well because Notas rewinds them to find the first outgoing note.
    m.aposRodapeItens = [pos, fenwal](formulario::TFormularioNota& f, data::Dataset& cab, data::Dataset& itens) {
        Notas(f, cab, itens, pos, fenwal);
        // The last sheet does not get the Continuacao list, so its stub line is printed here.
        if (fenwal) f.Campos(Canhoto(), cab);
    };
    return m;
}

}  // namespace fenwal

namespace {

// Fenwal, 72 x 83 at 10 characters per inch.
const TPosicoes kFenwal = {
    "ImprimeNotaDevolucaoFenwal", 72, 83, textprint::Seis, textprint::S10cpp, true,
    {6, 61}, {6, 70}, {11, 2}, {11, 28}, {14, 2}, 94, {14, 53}, {14, 73},
    {16, 2}, 77, {16, 49}, 23, {16, 62}, {16, 73},
    {18, 2}, {18, 38}, {18, 49}, {18, 53},
    24, 11,
    2, 8, 31, 36, 40, 44, 0, 45, 55, 65, 76, "##,###.000",
    47, 49, 3, 20, 70, 3, 36, 50, 70,
    52, 2, 50, 53, 65, 54, 2, 44, 63, 66,
    56, 6, 19, 56, 70,
    59, 62, 2,
    {65, 13}, {69, 71}, "Folha ", true};

}  // namespace

void ImprimeNotaDevolucaoFenwal(ui::Component* owner, textprint::TRDprint* rd) {
    // The lambda lets the description be adjusted once and then stay constant. It is built on the
    // first call and shared by the later ones, so nothing about a single print job may be stored
    // in it.
    static const devolucao::TMembroDevolucao m = [] {
        devolucao::TMembroDevolucao f = fenwal::Membro(kFenwal, true);
        f.confirmacao = devolucao::TConfirmacao::DialogoChamadorSetup;
        return f;
    }();
    // The screen's print dialog first, then the component's Setup, whose answer changes nothing.
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
