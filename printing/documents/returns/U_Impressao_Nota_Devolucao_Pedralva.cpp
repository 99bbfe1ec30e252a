/*
 * Prints Pedralva's return note on a single 66-line sheet. Membro gathers the header, item,
 * discount and foot cells with their hooks into a TMembroDevolucao that
 * devolucao::ImprimeNotaDevolucao carries out. Two hooks have to agree: contaLinhas works out how
 * many lines the items and the observation need, to be held against a limit of 13, and aposItens
 * prints that observation. Both go through Observacao and Pedacos, so the count matches the pieces
 * printed.
 */
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Pedralva.h"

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
using formulario::TAlinhamento;

namespace {

const char* const kValor = "###,###,##0.00";
const QString kValorT = QString::fromLatin1(kValor);
// Lines that items and observation may take together; 21 + 13 gives 34, well above the totals on
// row 41.
constexpr int kLimite = 13;
// Characters per printed line of the observation, used by the count and the printing alike.
constexpr int kPedacoObservacao = 141;



// Outer blanks are dropped before measuring, so an observation of blanks only becomes empty and
// takes no line.
QString Observacao(const data::Dataset& cab) {
    return TextoEmUmaLinha(cab.FieldByName(QStringLiteral("OBSERVACOES"))->AsString()).trimmed();
}
// Rounds up: 0 characters give 0 pieces, 141 give 1 and 142 give 2, as (142 + 140) / 141 is 2.
int Pedacos(const QString& texto) {
    return int((texto.size() + kPedacoObservacao - 1) / kPedacoObservacao);
}

std::vector<Campo> Cabecalho() {
    return {
        Literal(4, 96, QStringLiteral("XX")),
        Fixo(9, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40, 0, textprint::comp17),
        Fixo(9, 52, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(12, 1, QStringLiteral("RAZAO_SOCIAL_CLIENTE")),
        devolucao::Documento(12, 96),
        TextoDe(12, 138, "DATA_EMISSAO"),
        Fixo(14, 1, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(14, 83, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(14, 111, QStringLiteral("CEP_CLIENTE")),
        TextoDe(14, 138, "DATA_ENTRADA"),
        Fixo(16, 1, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(16, 68, QStringLiteral("FONE_CLIENTE")),
        Fixo(16, 89, QStringLiteral("UF_CLIENTE")),
        Fixo(16, 96, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
    };
}

std::vector<Campo> Produto() {
    return {
        Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5),
        Corrente(9, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        Corrente(76, QStringLiteral("CLASSIFICACAO_FISCAL"), QString(), 5),
        Corrente(84, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(93, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        // The weight, not the quantity, in the quantity column.
        Corrente(97, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 7),
        Corrente(108, QStringLiteral("VALOR_UNITARIO"), kValorT, 0, 10),
        Corrente(127, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValorT, 0, 10),
        Corrente(145, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0.0")),
    };
}

// The description starts at column 11, two to the right of a product's, which sets discount rows
// apart.
std::vector<Campo> Desconto() {
    return {
        Corrente(11, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        formulario::Se(Corrente(135, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("#,0.00;0"), 0, 10),
                       [](const data::Dataset& d) {
                           // Zero or negative values leave the amount out.
                           return d.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat() > 0;
                       }),
    };
}

std::vector<Campo> Rodape() {
    const auto V = [](int l, int c, const char* origem) {
        return Fixo(l, c, QLatin1String(origem), kValorT);
    };
    // The substitution amounts and the second cell of row 43 have no column behind them here and
    // print a constant 0,00.
    return {
        V(41, 19, "BASE_ICMS"),
        V(41, 50, "IMPOSTO_ICMS"),
        Literal(41, 85, QStringLiteral("0,00")),
        Literal(41, 115, QStringLiteral("0,00")),
        V(41, 140, "TOTAL_PRODUTOS"),
        V(43, 19, "FRETE"),
        Literal(43, 54, QStringLiteral("0,00")),
        V(43, 85, "DESPESAS_ACESSORIAS"),
        V(43, 115, "VALOR_TOTAL_IPI"),
        V(43, 140, "VALOR_TOTAL"),
        Fixo(46, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(46, 73, QStringLiteral("TIPO_FRETE")),
        Fixo(46, 79, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, textprint::comp12),
        Fixo(46, 105, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(48, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(48, 70, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(48, 97, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(48, 105, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(50, 11, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(50, 20, QStringLiteral("ESPECIE_VOLUMES")),
        devolucao::Numero(50, 105, "PESO_BRUTO", "#,##0.000", 9),
        devolucao::Numero(50, 138, "PESO_LIQUIDO", "#,##0.000", 9),
    };
}

devolucao::TMembroDevolucao Membro() {
    devolucao::TMembroDevolucao m;
    m.nome = QStringLiteral("ImprimeNotaDevolucaoPedralva");
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Seis;
    m.pagina.linhas = 66;
    m.pagina.colunas = 160;
    m.pagina.gerenciador = true;
    m.confirmacao = devolucao::TConfirmacao::SetupIgnorado;
    m.consultaPropriedade = true;
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) {
        devolucao::PreparaCabecalhoEntidade(q, c, {true, true, false});
    };
    m.preparaItens = [](data::Query& q) { q.SQL().SetText(devolucao::SqlItensDescontos()); };
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoDevolucao;
    // Six digits with leading zeros: 57 prints as 000057.
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    m.numeroCabecalho = {{4, 128, textprint::expandido}};
    m.paginacao = devolucao::TPaginacao::UmaPaginaLimite;
    m.limiteLinhas = kLimite;
    // Every row of the item query takes a line (a text row once), and so does each piece of the observation.
    m.contaLinhas = [](data::Dataset& itens, const data::Dataset& cab) {
        int linhas = 0;
        // Runs the item query to its end, so it has to be put back on the first row before the
        // items print. Ten rows and an observation of 142 characters give 10 + 2 = 12; the blank
        // row that aposItens leaves is not part of the count.
        for (; !itens.Eof(); itens.Next()) ++linhas;
        return linhas + Pedacos(Observacao(cab));
    };
    m.cabecalho = Cabecalho();
    m.linhaAposCabecalho = 21;
    m.item = Produto();
    m.desconto = Desconto();
    m.colunaTexto = 8;
    m.aposItens = [](formulario::TFormularioNota& p, data::Dataset& cab) {
        ++p.linha;  // a blank row before the observation
        const QString obs = Observacao(cab);
        // An observation of 300 characters prints as 141, 141 and 18 on three rows, mid shortening
        // the last piece by itself; an empty one prints nothing.
        for (int i = 0; i < Pedacos(obs); ++i) {
            // The row moves before the print, so after the loop p.linha stands on the last row
            // written and not on the one below.
            ++p.linha;
            p.Imp(p.linha, 11, obs.mid(i * kPedacoObservacao, kPedacoObservacao));
        }
    };
    m.rodape = Rodape();
    return m;
}

}  // namespace

// The member is built on the first call and reused; its hooks keep no state, so one return leaves
// nothing behind for the next.
void ImprimeNotaDevolucaoPedralva(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = Membro();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
