#include "printing/documents/returns/U_Impressao_Nota_Devolucao_TolmarNorte.h"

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

const QString kValor = QStringLiteral("###,###,##0.00");
// From the 15th item the rows would run into the observation (36, 37) and the totals.
constexpr int kLimite = 14;

std::vector<Campo> Cabecalho() {
    return {
        Literal(2, 101, QStringLiteral("XX")),
        Fixo(7, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40, 0, textprint::comp17),
        Fixo(7, 51, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(10, 2, QStringLiteral("RAZAO_SOCIAL_CLIENTE")),
        devolucao::Documento(10, 110),
        TextoDe(10, 145, "DATA_EMISSAO"),
        Fixo(12, 2, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(12, 90, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(12, 123, QStringLiteral("CEP_CLIENTE")),
        TextoDe(12, 145, "DATA_ENTRADA"),
        Fixo(14, 2, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(14, 64, QStringLiteral("FONE_CLIENTE")),
        Fixo(14, 94, QStringLiteral("UF_CLIENTE")),
        Fixo(14, 110, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
    };
}

std::vector<Campo> Item() {
    return {
        Corrente(2, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#######"), 0, 7),
        Corrente(11, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 53),
        Corrente(86, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(91, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(97, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
        Corrente(105, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 12),
        Corrente(117, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(138, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10),
        Corrente(157, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0.0")),
    };
}

QString Observacao(const data::Dataset& d) {
    return TextoEmUmaLinha(d.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
}

std::vector<Campo> Rodape() {
    const auto V = [](int l, int c, const char* origem) { return Fixo(l, c, QLatin1String(origem), kValor); };
    return {
        // Up to 120 characters the whole text on row 36; a longer one in pieces of 150 and 300.
        formulario::Calculado(36, 11,
                              [](const data::Dataset& d) {
                                  const QString o = Observacao(d);
                                  return o.size() <= 120 ? o : o.left(150);
                              }),
        formulario::Calculado(37, 11,
                              [](const data::Dataset& d) {
                                  const QString o = Observacao(d);
                                  return o.size() <= 120 ? QString() : o.mid(150, 300);
                              }),
        V(40, 12, "BASE_ICMS"),
        V(40, 44, "IMPOSTO_ICMS"),
        Literal(40, 80, QStringLiteral("0,00")),
        Literal(40, 110, QStringLiteral("0,00")),
        V(40, 138, "TOTAL_PRODUTOS"),
        V(42, 12, "FRETE"),
        Literal(42, 44, QStringLiteral("0,00")),
        V(42, 80, "DESPESAS_ACESSORIAS"),
        V(42, 110, "VALOR_TOTAL_IPI"),
        V(42, 138, "VALOR_TOTAL"),
        Fixo(45, 4, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(45, 94, QStringLiteral("TIPO_FRETE")),
        Fixo(45, 103, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, textprint::comp12),
        Fixo(45, 128, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(47, 4, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(47, 82, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(47, 120, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(47, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(49, 15, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(49, 34, QStringLiteral("ESPECIE_VOLUMES")),
        Fixo(49, 116, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
        Fixo(49, 142, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.000")),
        Literal(52, 4,
                QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")),
    };
}

// The ICMS lines of the incoming note's taxation, one row each from row 53.
std::vector<Campo> LinhaTributacao() {
    const auto N = [](int c, const char* origem, const char* mascara, int largura) {
        Campo f = devolucao::Numero(0, c, origem, mascara, largura);
        f.corrente = true;
        return f;
    };
    Campo natureza = formulario::Alinhado(Corrente(4, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
                                          formulario::TAlinhamento::AlinhaDireita, 7);
    Campo obs = formulario::Alinhado(Corrente(26, QStringLiteral("OBSERVACAO")),
                                     formulario::TAlinhamento::AlinhaEsquerda, 22);
    return {natureza, N(13, "BASE_CALCULO", "#,###,##0.00", 12), obs,
            N(51, "IMPOSTO_CREDITADO", "#,###,##0.00", 12),
            Corrente(68, QStringLiteral("ALIQUOTA"), QStringLiteral("##0.00"))};
}

void Tributacao(formulario::TFormularioNota& p, data::Dataset& cab) {
    static const std::vector<Campo> linha = LinhaTributacao();
    data::Query q(&Data_Base(), QStringLiteral("Q_Tributacao"));
    q.SQL().SetText(
        QStringLiteral("SELECT DISTINCT CODIGO_NATUREZA_OPERACAO, \n"
                       "BASE_CALCULO, \n"
                       "ALIQUOTA,   \n"
                       "IMPOSTO_CREDITADO, \n"
                       "SUBSTR(OBSERVACOES,1,20) OBSERVACAO \n"
                       "  FROM VELDA_MAT.TRIBUTACAO_ENTRADA \n"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA \n"
                       "   AND CODIGO_TIPO_IMPOSTO = 1 \n"
                       "   AND CODIGO_TIPO_TRIBUTACAO = 3           "));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(cab.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    q.Open();
    p.linha = 53;
    for (q.First(); !q.Eof(); q.Next(), ++p.linha) p.Campos(linha, q);
}

devolucao::TMembroDevolucao Membro() {
    devolucao::TMembroDevolucao m;
    m.nome = QStringLiteral("ImprimeNotaDevolucaoTolmarNorte");
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Seis;
    m.pagina.linhas = 66;
    m.pagina.colunas = 166;
    // The observation's second piece (up to 300 characters) runs past the form's edge, and a long tax
    // table below its last row: the page holds them.
    m.pagina.ajusta = true;
    m.confirmacao = devolucao::TConfirmacao::DialogoChamador;
    m.consultaPropriedade = true;
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) {
        devolucao::PreparaCabecalhoEntidade(q, c, {false, false, true});
    };
    m.preparaItens = [](data::Query& q) {
        q.SQL().SetText(devolucao::SqlItensModelo(
            QString(),
            QStringLiteral("DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * "
                           "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
                           "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO)")));
    };
    m.numeracao = devolucao::TNumeracaoDevolucao::SequenciaControlada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoNota;
    m.textoNumero = [](double n) { return QString::number(qlonglong(n)); };
    m.numeroCabecalho = {{2, 145, textprint::expandido}};
    m.numeroRodape = {{61, 142, textprint::expandido}};
    m.paginacao = devolucao::TPaginacao::UmaPaginaLimite;
    m.limiteLinhas = kLimite;
    m.contaLinhas = [](data::Dataset& itens, const data::Dataset&) {
        int n = 0;
        for (; !itens.Eof(); itens.Next()) ++n;
        return n;
    };
    m.cabecalho = Cabecalho();
    m.linhaAposCabecalho = 21;
    m.item = Item();
    m.rodape = Rodape();
    m.aposRodape = Tributacao;
    return m;
}

}  // namespace

void ImprimeNotaDevolucaoTolmarNorte(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = Membro();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
