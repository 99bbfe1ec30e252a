/*
 * Turns one table of print positions into a full description of a return note: the item SQL, the
 * field lists for header, items, discounts and foot, and the rules for numbers, sheets and
 * continuation marks. marvesk::Membro gathers these into a TMembroDevolucao, and
 * devolucao::ImprimeNotaDevolucao prints from it. The other Marvesk forms call the same Membro
 * with their own TPosicoes, so a change to a helper here reaches them too. The entry point first
 * looks up the company of the return on screen, then either hands over to the company-6 form or
 * prints its own.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Marvesk.h"

#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

using devolucao::TextoDe;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

// A table without a tag holds nullptr, which becomes an empty string here, so the SQL builders
// never see a null pointer.
QString Marca(const char* tag) {
    return tag ? QString::fromLatin1(tag) : QString();
}

// The body observation of the returned notes in pieces of 130 characters (up to three), as text rows.
QString PedacoObservacao(int pedaco, bool empresa6) {
    // SUBSTR counts from 1, so the pieces start at 1, 131 and 261. Pieces after the first also
    // demand a length above 130 or 260: a text of 200 characters gives two rows (1 to 130, 131 to
    // 200) and no blank third one. The select list has to match the item query column by column,
    // because UNION ALL pairs them by position; that is why company 6 adds its two IPI columns
    // here as well.
    return QStringLiteral(
               "UNION ALL \n"
               "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM, \n"
               "       DCN.ID_DEVOLUCAO_CLIENTE_NOTA, \n"
               "       0 SEQUENCIAL_PRODUTO, \n"
               "       0 QUANTIDADE, \n"
               "       0 VALOR_UNITARIO, \n"
               "       NULL CODIGO_ALMOXARIFADO, \n"
               "       NULL SEQUENCIAL_CONTA_CORRENTE, \n"
               "       0 PESO, \n"
               "       NULL SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
               "       0 VALOR_TOTAL_PRODUTO, \n"
               "       NULL CODIGO_PRODUTO, \n"
               "       NULL DESCRICAO_PRODUTO, \n"
               "       NULL CODIGO_UNIDADE_MEDIDA, \n"
               "       NULL CLASSIFICACAO_FISCAL, \n"
               "       NULL CODIGO_SITUACAO_TRIBUTARIA, \n"
               "       SUBSTR(N.OBSERVACOES_CORPO,%1,130) OBSERVACAO, \n"
               "       NULL EMBALAGEM, \n"
               "       0 DESCONTO, \n"
               "       0 ALIQUOTA_ICMS, \n"
               "       0 NOTA_SAIDA, \n"
               "       0 VALOR_DESCONTO%2 \n"
               "  FROM VELDA_MAT.NOTA_SAIDA N, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN \n"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA \n"
               "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
               "   AND N.OBSERVACOES_CORPO IS NOT NULL \n")
               .arg(pedaco * 130 + 1)
               .arg(empresa6 ? QStringLiteral(", 0 VALOR_IPI, 0 ALIQUOTA_IPI") : QString()) +
           (pedaco > 0 ? QStringLiteral("   AND LENGTH(N.OBSERVACOES_CORPO) > %1 \n").arg(pedaco * 130) : QString());
}

// For company 6 the two IPI columns go into every branch of the union, real values for products
// and zeros for the rest. Adding a column to one branch means adding it to the others and to
// PedacoObservacao, at the same position.
QString SqlItens(const marvesk::TPosicoes& p) {
    devolucao::TColunasItens colunas;
    if (p.empresa6) {
        colunas.produto = QStringLiteral(", ITEM_SAIDA_PRODUTO.VALOR_IPI, PRODUTO.ALIQUOTA_IPI");
        colunas.outras = QStringLiteral(", 0 VALOR_IPI, 0 ALIQUOTA_IPI");
        // The decree-49113 observation is the customer's only when the customer is under that regime too.
        colunas.observacaoProduto = QStringLiteral(
            "DECODE(ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113, 1, "
            "DECODE(CLIENTE.REGIME_RICMS_DECRETO_49113, 1, ITEM_GRUPO_ICMS.OBSERVACAO, NULL), "
            "ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO");
    }
    QString sql = devolucao::SqlItensDescontos(Marca(p.tag), false, colunas);
    for (int pedaco = 0; pedaco < 3; ++pedaco) sql += PedacoObservacao(pedaco, p.empresa6);
    // A union is sorted by position: 11 is CODIGO_PRODUTO and 1 is ID_DEVOLUCAO_CLIENTE_ITEM. The
    // observation rows have a null product code, and Oracle puts nulls last in ascending order, so
    // they follow the rows that have a code. Inserting a column before the eleventh would silently
    // change the sort.
    return sql + QStringLiteral("ORDER BY 11, 1");
}

// Takes a {row, column} pair straight from the table; the reference to an array of two rejects a
// single int at compile time.
Campo F(const int (&lc)[2], const char* origem, const QString& mascara = QString(), int corte = 0,
        textprint::TFonte estilo = {}) {
    return Fixo(lc[0], lc[1], QLatin1String(origem), mascara, corte, 0, estilo);
}

std::vector<Campo> Cabecalho(const marvesk::TPosicoes& p) {
    return {
        Literal(p.xx[0], p.xx[1], QStringLiteral("XX")),
        F(p.natureza, "DESCRICAO_NATUREZA_OPERACAO", QString(), 40, textprint::comp17),
        F(p.codigoNatureza, "CODIGO_NATUREZA_OPERACAO"),
        F(p.razao, "RAZAO_SOCIAL_CLIENTE"),
        devolucao::Documento(p.cgc[0], p.cgc[1], true),
        TextoDe(p.emissao[0], p.emissao[1], "DATA_EMISSAO"),
        F(p.endereco, "ENDERECO_CLIENTE"),
        F(p.bairro, "BAIRRO_CLIENTE"),
        F(p.cep, "CEP_CLIENTE"),
        TextoDe(p.entrada[0], p.entrada[1], "DATA_ENTRADA"),
        F(p.cidade, "CIDADE_CLIENTE"),
        F(p.fone, "FONE_CLIENTE"),
        F(p.uf, "UF_CLIENTE"),
        F(p.inscricao, "INSCRICAO_ESTADUAL_CLIENTE"),
    };
}

// Corrente gets a column but no row, unlike Fixo, because these fields land on whichever row the
// item being printed has reached.
std::vector<Campo> Produto(const marvesk::TPosicoes& p) {
    std::vector<Campo> c = {
        Corrente(p.codigo, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#######"), 0, 7),
        Corrente(p.descricao, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
    };
    // A column 0 leaves the field out: the company-6 table has no item weight. This is separate
    // from the pesos flag, which governs the weights in the foot; MarveskCP prints the first and
    // not the second.
    if (p.peso) c.push_back(Corrente(p.peso, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 12));
    c.push_back(Corrente(p.cst, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")));
    c.push_back(Corrente(p.unidade, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3));
    c.push_back(Corrente(p.quantidade, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7));
    c.push_back(Corrente(p.unitario, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10));
    c.push_back(Corrente(p.total, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10));
    c.push_back(Corrente(p.aliquota, QStringLiteral("ALIQUOTA_ICMS"), QLatin1String(p.mascaraAliquota)));
    // The item query brings these two columns only under empresa6, so a table that gives them a
    // column must set that flag as well.
    if (p.aliquotaIpi) c.push_back(Corrente(p.aliquotaIpi, QStringLiteral("ALIQUOTA_IPI"), QStringLiteral("#0")));
    if (p.valorIpi) c.push_back(Corrente(p.valorIpi, QStringLiteral("VALOR_IPI"), kValor));
    return c;
}

// The two columns are constants shared by all forms built with Membro, so moving descricao or
// total in a table does not move the discount row.
std::vector<Campo> Desconto() {
    return {
        Corrente(12, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        formulario::Se(Corrente(120, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("#,0.00;0"), 0, 10),
                       [](const data::Dataset& d) {
                           // A zero discount leaves the amount blank and prints the description
                           // alone. Negative values are stopped here too, so the mask's second
                           // section is never used.
                           return d.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat() > 0;
                       }),
    };
}

// The same five columns are written out again in Rodape for the totals; change both together, or
// the asterisks of a continued sheet fall outside the boxes the last sheet fills.
const int kColunasTotais[5] = {12, 44, 80, 110, 138};

// The boxes a continued sheet fills with asterisks, and its authorisation text.
std::vector<Campo> Continuacao(const marvesk::TPosicoes& p) {
    std::vector<Campo> c = {Literal(p.autorizacao, 12,
                                    QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"))};
    // Two rows by five columns: all ten totals boxes are masked, since the real totals belong to
    // the foot.
    for (int linha : {p.totais1, p.totais2})
        for (int coluna : kColunasTotais) c.push_back(Literal(linha, coluna, QStringLiteral("******")));
    // Prints n asterisks, the width being chosen per box.
    const auto L = [&c](int linha, int coluna, int n) {
        c.push_back(Literal(linha, coluna, QString(n, QLatin1Char('*'))));
    };
    L(p.transp1, p.transp, 16);
    L(p.transp1, p.tipoFrete, 2);
    L(p.transp1, p.placa, 8);
    L(p.transp1, 128, 8);
    L(p.transp2, p.enderecoT, 16);
    L(p.transp2, p.cidadeT, 16);
    L(p.transp2, p.ufT, 3);
    L(p.transp2, 128, 9);
    L(p.volumes, 12, 3);
    // The last three boxes of the volumes row take their columns from enchimento, not from especie
    // or the weight columns, so they have to be adjusted on their own.
    L(p.volumes, p.enchimento[0], 5);
    L(p.volumes, p.enchimento[1], 7);
    L(p.volumes, p.enchimento[2], 7);
    return c;
}

// Three boxes get a literal "0,00" whatever the return holds: columns 80 and 110 of the first
// totals row and 44 of the second. The other amounts come from the header query.
std::vector<Campo> Rodape(const marvesk::TPosicoes& p) {
    const auto V = [](int l, int c, const char* origem) { return Fixo(l, c, QLatin1String(origem), kValor); };
    const auto Z = [](int l, int c) { return Literal(l, c, QStringLiteral("0,00")); };
    std::vector<Campo> c = {
        V(p.totais1, 12, "BASE_ICMS"),
        V(p.totais1, 44, "IMPOSTO_ICMS"),
        Z(p.totais1, 80),
        Z(p.totais1, 110),
        V(p.totais1, 138, "TOTAL_PRODUTOS"),
        V(p.totais2, 12, "FRETE"),
        Z(p.totais2, 44),
        V(p.totais2, 80, "DESPESAS_ACESSORIAS"),
        V(p.totais2, 110, "VALOR_TOTAL_IPI"),
        V(p.totais2, 138, "VALOR_TOTAL"),
        Fixo(p.transp1, p.transp, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(p.transp1, p.tipoFrete, QStringLiteral("TIPO_FRETE")),
        Fixo(p.transp1, p.placa, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, textprint::comp12),
        Fixo(p.transp1, 128, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(p.transp2, p.enderecoT, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(p.transp2, p.cidadeT, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(p.transp2, p.ufT, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(p.transp2, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(p.volumes, 12, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(p.volumes, p.especie, QStringLiteral("ESPECIE_VOLUMES")),
        Literal(p.volumes, p.marca, QStringLiteral("MARVESK")),
    };
    // Of the three tables only Marvesk's own sets this flag.
    if (p.pesos) {
        c.push_back(devolucao::Numero(p.volumes, 96, "PESO_BRUTO", "#,##0.000", 9));
        c.push_back(devolucao::Numero(p.volumes, 118, "PESO_LIQUIDO", "#,##0.000", 9));
    }
    return c;
}

// Pads to two digits: 1 gives "01", 12 gives "12".
QString Folha(int n) {
    return rtl::FormatFloat(QStringLiteral("00"), n);
}

}  // namespace

namespace marvesk {

// Everything the lambdas need is copied out of p first, since the returned member can outlive the
// reference. The result is a plain value that a caller may still adjust, as MarveskCP does with
// the numbering.
devolucao::TMembroDevolucao Membro(const char* nome, const TPosicoes& p) {
    devolucao::TMembroDevolucao m;
    m.nome = QLatin1String(nome);
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Seis;
    m.pagina.linhas = 66;
    m.pagina.colunas = p.colunas;
    // The fields run to column 166 of the form at 20 characters per inch.
    m.colunasTrabalho = 166;
    m.confirmacao = devolucao::TConfirmacao::DialogoChamador;
    m.consultaPropriedade = true;
    const QString marca = Marca(p.tag);
    m.preparaCabecalho = [marca](data::Query& q, const devolucao::TChamada& c) {
        devolucao::TCabecalhoEntidade forma;
        forma.volumesDevolvidos = true;
        forma.marca = marca;
        devolucao::PreparaCabecalhoEntidade(q, c, forma);
    };
    // The SQL is built once per member; the lambda only assigns the text and leaves
    // :ID_DEVOLUCAO_CLIENTE unbound.
    const QString itens = SqlItens(p);
    m.preparaItens = [itens](data::Query& q) { q.SQL().SetText(itens); };
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoNota;
    // At least six digits: 123 prints as "000123".
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    m.numeroCabecalho = {{p.numero[0], p.numero[1], textprint::expandido}};
    m.numeroRodape = {{p.rodape[0], p.rodape[1], textprint::expandido}};

    // 14 rows a sheet, 13 after the brought-forward line; up to 13 rows stay on one sheet.
    m.paginacao = devolucao::TPaginacao::Continua;
    m.capacidade = 14;
    // The one sheet limit that comes from the table: 13 for MarveskCP, 0 for the other two.
    m.capacidadePrimeira = p.capacidadePrimeira;
    m.divisor = 13;
    m.aTransportar = QStringLiteral("A TRANSPORTAR....    ");
    m.mascaraATransportar = QStringLiteral("##,###,##0.00");
    m.deTransporte = QStringLiteral("DE TRANSPORTE .....  ");
    m.mascaraDeTransporte = QStringLiteral("###,##0.00");
    m.colunaTransporte = 28;
    m.colunaDeTransporte = 10;
    m.continuacao = Continuacao(p);
    const int folha[2] = {p.folha[0], p.folha[1]};
    // With three sheets, the first reads "Folha 01 / 03 - Continua..." and the last "Folha 03 /
    // 03", where the total serves as the sheet number too. A return that fits on one sheet gets no
    // mark.
    m.marcaFolha = [folha](formulario::TFormularioNota& f, int n, int folhas, bool continua) {
        if (continua)
            f.Imp(folha[0], folha[1],
                  QStringLiteral("Folha ") + Folha(n) + QStringLiteral(" / ") + Folha(folhas) +
                      QStringLiteral(" - Continua..."));
        else if (folhas > 1)
            f.Imp(folha[0], folha[1], QStringLiteral("Folha ") + Folha(folhas) + QStringLiteral(" / ") + Folha(folhas));
    };

    m.cabecalho = Cabecalho(p);
    m.linhaAposCabecalho = p.linhaAntesItens;
    m.linhaAposCabecalhoContinuacao = p.linhaAntesItensContinuacao;
    m.tiposDeLinha = true;
    m.item = Produto(p);
    m.desconto = Desconto();
    m.colunaTexto = 2;
    m.rodape = Rodape(p);
    // Rows and column are constants here, so all forms print the referenced notes in the same
    // place whatever their table says.
    m.notasReferenciadas = {53, 57, 23, marca};
    return m;
}

}  // namespace marvesk

namespace {

// The values are matched to TPosicoes by order alone, so a dropped or swapped int shifts the rest
// without an error. Mind the carrier group, which starts with a column (transp, 2) before its row
// (transp1, 44).
const marvesk::TPosicoes kMarvesk = {
    96, {4, 123}, {4, 144}, {9, 2},   {9, 49},  {12, 2},  {12, 104}, {12, 148}, {14, 4},
    {14, 90}, {14, 124}, {14, 148}, {16, 4}, {16, 66}, {16, 95},  {16, 106},
    19, 20, 0,
    2, 12, 55, 75, 81, 87, 100, 120, 136, 0, 0, "#0.0",
    36, 39, 41,
    2, 44, 98, 102, 46, 2, 82, 120, 48, 20, 50, {20, 116, 142},
    {56, 2}, {62, 144}, true, false, "/*PRG#6214*/"};

}  // namespace

void ImprimeNotaDevolucaoMarvesk(ui::Component* owner, textprint::TRDprint* rd) {
    // The return the screen shows decides the form of the whole selection: company 6 has its own.
    if (devolucao::EmpresaDaDevolucao(devolucao::LeChamada(owner).devolucaoAtual,
                                      QStringLiteral(" SELECT /*PRG#6214*/ codigo_empresa")) == 6) {
        // The other form has printed the whole selection by the time Abort ends the call by
        // exception; without it the same returns would print again on this form.
        ImprimeNotaDevolucaoMarveskEmpresa6(owner, rd);
        rtl::Abort();
    }
    // Built on the first call that gets this far and reused afterwards, so it must hold nothing
    // that depends on owner, rd or the current return.
    static const devolucao::TMembroDevolucao m = marvesk::Membro("ImprimeNotaDevolucaoMarvesk", kMarvesk);
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
