/*
 * Builds a return-note form whose item row and item query are chosen by the caller. MembroLorvane
 * fills a TMembroDevolucao with the page, the numbering, the carry lines and the head, filler and
 * foot tables, then takes over the row and query it was given. ImprimeNotaDevolucaoLorvane
 * supplies this form's own pair and passes the result to devolucao::ImprimeNotaDevolucao. The row
 * and the query have to match: each field named in the row must be a column the query returns.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Lorvane.h"

#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"

using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;

namespace devolucao {
namespace {

const char* const kValor = "###,###,##0.00";

std::vector<Campo> Cabecalho(bool continuacao) {
    // Fields common to the first sheet and the following ones; only the postal code, appended at
    // the end, depends on continuacao.
    std::vector<Campo> t = {
        Literal(3, 112, QStringLiteral("X")),
        Fixo(8, 24, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 25),
        Fixo(8, 50, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        formulario::Calculado(11, 24,
                              [](const data::Dataset& d) {
                                  // Joins code and name in one field, so customer 123 prints as
                                  // "123- " followed by the name.
                                  return d.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString() +
                                         QStringLiteral("- ") +
                                         d.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))->AsString();
                              }),
        Fixo(11, 101, QStringLiteral("CGC_CLIENTE")),
        TextoDe(11, 126, "DATA_EMISSAO"),
        Fixo(13, 24, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(13, 81, QStringLiteral("BAIRRO_CLIENTE")),
        TextoDe(13, 126, "DATA_ENTRADA", 1, 10),
        Fixo(15, 24, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(15, 75, QStringLiteral("FONE_CLIENTE")),
        Fixo(15, 92, QStringLiteral("UF_CLIENTE")),
        Fixo(15, 102, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
    };
    // Takes the rest of the entry date's text, from character 11 on, after the ten printed two
    // rows above. Both kinds of sheet use the stored value.
    t.push_back(TextoDe(15, 126, "DATA_ENTRADA", 11, 20));
    if (continuacao)
        t.push_back(formulario::Calculado(13, 109, [](const data::Dataset& d) {
            // Turns 01310100 into 01310-100. It counts on eight digits with no hyphen stored; an
            // empty field leaves just the hyphen.
            const QString cep = d.FieldByName(QStringLiteral("CEP_CLIENTE"))->AsString();
            return cep.mid(0, 5) + QLatin1Char('-') + cep.mid(5, 3);
        }));
    else
        t.push_back(Fixo(13, 109, QStringLiteral("CEP_CLIENTE")));
    return t;
}

// Filler that stands in the foot's boxes on a sheet without totals; its rows, 41 to 53, follow
// those of Rodape.
std::vector<Campo> Continuacao() {
    std::vector<Campo> t;
    const auto L = [&t](int l, int c, const char* texto) {
        t.push_back(Literal(l, c, QLatin1String(texto)));
    };
    // Row 43 has no stars at column 72 because Rodape has no box there, while row 41 does. The
    // stars at 114 fall inside the 21-column box that starts at 105.
    for (int c : {24, 52, 72, 94, 114}) L(41, c, "******");
    for (int c : {24, 52, 94, 114}) L(43, c, "******");
    L(46, 24, "****************");
    L(48, 24, "****************");
    L(46, 109, "***");
    L(50, 30, "***");
    L(46, 114, "********");
    L(48, 81, "*******");
    L(50, 102, "*******");
    L(50, 119, "*******");
    L(48, 114, "*********");
    L(50, 46, "*****");
    L(50, 64, "DIVERSAS");
    // The same text stands at the same place in Rodape, so a change to it has to be made in both
    // tables.
    L(53, 78, "CODIGO DO POSTO FISCAL: 521-6");
    return t;
}

std::vector<Campo> Rodape() {
    // Three pieces of 80 characters cover the first 240 of the observation. The 0,00 entries are
    // fixed text, and the number of volumes comes straight from a header field.
    return {
        TrechoUmaLinha(36, 33, "OBSERVACAO", 1, 80),
        TrechoUmaLinha(37, 33, "OBSERVACAO", 81, 80),
        TrechoUmaLinha(38, 33, "OBSERVACAO", 161, 80),
        Numero(41, 24, "BASE_ICMS", kValor, 15),
        Numero(41, 41, "IMPOSTO_ICMS", kValor, 15),
        Literal(41, 72, QStringLiteral("0,00")),
        Literal(41, 94, QStringLiteral("0,00")),
        Numero(41, 105, "TOTAL_PRODUTOS", kValor, 21),
        Numero(43, 24, "FRETE", kValor, 15),
        Literal(43, 52, QStringLiteral("0,00")),
        Literal(43, 94, QStringLiteral("0,00")),
        Numero(43, 105, "VALOR_TOTAL", kValor, 21),
        Fixo(46, 24, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(46, 91, QStringLiteral("TIPO_FRETE")),
        Fixo(46, 109, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(46, 114, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(48, 24, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(48, 81, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(50, 30, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(50, 46, QStringLiteral("ESPECIE_VOLUMES")),
        Numero(50, 102, "PESO_BRUTO", "#,##0.000", 9),
        Numero(50, 119, "PESO_LIQUIDO", "#,##0.000", 9),
        Literal(53, 78, QStringLiteral("CODIGO DO POSTO FISCAL: 521-6")),
    };
}

// Numeric column of the moving item row: row 0 is only a placeholder, and corrente ties the field
// to the current line.
Campo Item(int coluna, const char* origem, const char* mascara, int largura) {
    Campo c = Numero(0, coluna, origem, mascara, largura);
    c.corrente = true;
    return c;
}

std::vector<Campo> ItemLorvane() {
    // The product code goes through a numeric mask here, in columns 24 to 30. The description is
    // cut at 25 characters, so it ends at column 57. The rate closes the row at column 137, inside
    // the 140 working columns set in MembroLorvane.
    return {
        Item(24, "CODIGO_PRODUTO", "######", 7),
        Corrente(33, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 25),
        Corrente(89, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Item(95, "QUANTIDADE", "##0.000#", 10),
        Item(107, "VALOR_UNITARIO", kValor, 10),
        Item(122, "VALOR_TOTAL_PRODUTO", kValor, 11),
        Aliquota(133, "ALIQUOTA_ICMS", "###%", 5),
    };
}

}  // namespace

// Both arguments come by value and are moved into the member, so each may be used only once in
// here. It stands outside the unnamed namespace because another form builds on it, while the
// tables above stay private.
TMembroDevolucao MembroLorvane(std::vector<Campo> item, std::function<void(data::Query&)> itens) {
    TMembroDevolucao m;
    m.nome = QStringLiteral("ImprimeNotaDevolucaoLorvane");
    m.pagina.fonte = textprint::S17cpp;
    m.pagina.lpp = textprint::Oito;
    m.pagina.linhas = 68;
    m.pagina.colunas = 80;
    // The form is 80 columns of its pitch wide; its fields go on to column 137.
    m.colunasTrabalho = 140;
    // The call's details are ignored: the header query is the shared model text for every job.
    m.preparaCabecalho = [](data::Query& q, const TChamada&) { q.SQL().SetText(SqlCabecalhoModelo()); };
    m.preparaItens = std::move(itens);
    m.numeracao = TNumeracaoDevolucao::Sequencia;
    m.textoNumero = [](double n) {
        // Keeps the last six digits, 1234567 giving 234567, and adds no zeros to shorter numbers.
        const QString d = QString::number(qlonglong(n));
        return d.size() > 6 ? d.right(6) : d;
    };
    m.numeroCabecalho = {{3, 130, {}}};
    m.numeroRodape = {{64, 124, {}}};
    m.paginacao = TPaginacao::Continua;
    m.capacidade = 19;
    m.divisor = 20;
    m.aTransportar = QStringLiteral("A TRANSPORTAR....    ");
    m.mascaraATransportar = QStringLiteral("##,###,##0.00");
    m.deTransporte = QStringLiteral("DE TRANSPORTE .....  ");
    m.mascaraDeTransporte = QStringLiteral("###,###,##0.00");
    // Only this carry column is set; the separate one for the amount brought forward keeps its
    // default.
    m.colunaTransporte = 32;
    m.continuacao = Continuacao();
    m.primeiraLinhaRodape = [](const data::Dataset& cab) {
        // Without an observation the foot starts at its totals, row 41, which frees rows 36 to 40
        // for items. These values mirror the rows in Rodape and must move with them.
        return TextoEmUmaLinha(cab.FieldByName(QStringLiteral("OBSERVACAO"))->AsString()).isEmpty() ? 41 : 36;
    };
    m.cabecalho = Cabecalho(false);
    m.cabecalhoContinuacao = Cabecalho(true);
    m.linhaAposCabecalho = 18;
    m.item = std::move(item);
    m.colunaObservacaoItem = 33;
    m.corteObservacaoItem = 80;
    m.rodape = Rodape();
    return m;
}

}  // namespace devolucao

void ImprimeNotaDevolucaoLorvane(ui::Component* owner, textprint::TRDprint* rd) {
    // Initialised once, at the first call. The lambda captures nothing and sets the query text
    // afresh each time it is run.
    static const devolucao::TMembroDevolucao m = devolucao::MembroLorvane(
        devolucao::ItemLorvane(), [](data::Query& q) { q.SQL().SetText(devolucao::SqlItensModelo()); });
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
