#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Amblor.h"

#include "core/U_Arquivos.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

using devolucao::TextoDe;
using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;

namespace {

const QString kMarca = QStringLiteral("/*PRG#7595*/");
const QString kValor = QStringLiteral("###,###,##0.00");

QString Texto(const data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsString();
}
double Numero(const data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsFloat();
}
bool Kg(const data::Dataset& d) {
    return Texto(d, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG");
}

std::vector<Campo> Cabecalho(int colunaEmissao) {
    return {
        Literal(3, 119, QStringLiteral("XX")),
        Fixo(8, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40, 0, textprint::comp17),
        Fixo(8, 56, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(11, 1, QStringLiteral("RAZAO_SOCIAL_CLIENTE")),
        devolucao::Documento(11, 104, true),
        TextoDe(11, colunaEmissao, "DATA_EMISSAO"),
        Fixo(13, 1, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(13, 80, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(13, 124, QStringLiteral("CEP_CLIENTE")),
        TextoDe(13, 146, "DATA_ENTRADA"),
        Fixo(15, 1, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(15, 66, QStringLiteral("FONE_CLIENTE")),
        Fixo(15, 97, QStringLiteral("UF_CLIENTE")),
        Fixo(15, 106, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
    };
}

// A product sold by weight carries its quantity in the description.
Campo Descricao() {
    Campo c = Corrente(14, QString());
    c.valor = [](const data::Dataset& d) {
        QString t = Texto(d, "DESCRICAO_PRODUTO").left(40);
        if (Kg(d)) t += QStringLiteral(" - ") + rtl::FormatFloat(QStringLiteral("00#.###"), Numero(d, "QUANTIDADE"));
        return t;
    };
    return c;
}

std::vector<Campo> Produto() {
    return {
        Corrente(2, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#######"), 0, 7),
        // A product sold by weight carries its quantity in the description.
        Descricao(),
        Corrente(55, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 12),
        Corrente(77, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(85, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        formulario::Se(Corrente(94, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
                       [](const data::Dataset& d) { return !Kg(d) && Numero(d, "QUANTIDADE") != 0; }),
        formulario::Se(Corrente(91, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 12), Kg),
        Corrente(106, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(126, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10),
        Corrente(140, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0.0")),
    };
}

std::vector<Campo> Desconto() {
    return {
        Corrente(14, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        formulario::Se(Corrente(126, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("#,0.00;0"), 0, 10),
                       [](const data::Dataset& d) { return Numero(d, "VALOR_DESCONTO") > 0; }),
    };
}

const int kColunasTotais[5] = {12, 44, 80, 110, 138};

// The customer and the note's value at the foot of every sheet.
std::vector<Campo> Pe() {
    return {
        Calculado(63, 40,
                  [](const data::Dataset& d) {
                      return (QStringLiteral("Cliente: ") + Texto(d, "RAZAO_SOCIAL_CLIENTE")).left(60);
                  }),
        Calculado(63, 105,
                  [](const data::Dataset& d) {
                      return QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(d, "VALOR_TOTAL"));
                  }),
    };
}

std::vector<Campo> Continuacao() {
    std::vector<Campo> c = {
        Literal(39, 12, QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"))};
    for (int linha : {42, 44})
        for (int coluna : kColunasTotais) c.push_back(Literal(linha, coluna, QStringLiteral("******")));
    const auto L = [&c](int linha, int coluna, int n) {
        c.push_back(Literal(linha, coluna, QString(n, QLatin1Char('*'))));
    };
    L(47, 2, 16);
    L(47, 94, 2);
    L(47, 102, 8);
    L(47, 128, 8);
    L(49, 2, 16);
    L(49, 82, 16);
    L(49, 120, 3);
    L(49, 128, 9);
    L(51, 5, 3);
    L(51, 20, 5);
    L(51, 116, 7);
    L(51, 142, 7);
    for (Campo& p : Pe()) c.push_back(p);
    return c;
}

// The carrier's tax id by its entity's kind. One without any digit prints nothing: the formatting
// routines refuse it and would end the whole run.
QString DocumentoTransportadora(const data::Dataset& d) {
    QString cgc = Texto(d, "CGC_TRANSPORTADORA");
    const QString tipo = Texto(d, "TIPO_PESSOA_TRANSP");
    if (cgc == QLatin1String(".") || (tipo != QLatin1String("J") && tipo != QLatin1String("F"))) return cgc;
    bool digito = false;
    for (QChar ch : cgc) digito = digito || ch.isDigit();
    if (!digito) return QString();
    return tipo == QLatin1String("J") ? FormataCNPJ(cgc) : FormataCPF(cgc);
}

std::vector<Campo> Rodape() {
    const auto V = [](int l, int c, const char* origem) { return Fixo(l, c, QLatin1String(origem), kValor); };
    const auto Z = [](int l, int c) { return Literal(l, c, QStringLiteral("0,00")); };
    std::vector<Campo> c = {
        devolucao::TrechoUmaLinha(37, 1, "OBSERVACAO", 1, 152),
        devolucao::TrechoUmaLinha(38, 1, "OBSERVACAO", 153, 152),
        devolucao::TrechoUmaLinha(39, 1, "OBSERVACAO", 305, 152),
        V(42, 12, "BASE_ICMS"),
        V(42, 44, "IMPOSTO_ICMS"),
        Z(42, 80),
        Z(42, 110),
        V(42, 138, "TOTAL_PRODUTOS"),
        Z(44, 12),
        Z(44, 44),
        V(44, 80, "DESPESAS_ACESSORIAS"),
        V(44, 110, "VALOR_TOTAL_IPI"),
        V(44, 138, "VALOR_TOTAL"),
        Fixo(47, 1, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(47, 94, QStringLiteral("TIPO_FRETE")),
        Fixo(47, 102, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, textprint::comp12),
        Calculado(47, 128, DocumentoTransportadora),
        Fixo(49, 1, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(49, 82, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(49, 120, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(49, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(51, 5, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(51, 20, QStringLiteral("ESPECIE_VOLUMES")),
        Fixo(51, 116, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.00")),
        Fixo(51, 142, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.00")),
    };
    for (Campo& p : Pe()) c.push_back(p);
    return c;
}

QString Folha(int n) {
    return rtl::FormatFloat(QStringLiteral("00"), n);
}

devolucao::TMembroDevolucao Membro() {
    devolucao::TMembroDevolucao m;
    m.nome = QStringLiteral("ImprimeNotaDevolucaoAmblor");
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Seis;
    m.pagina.linhas = 66;
    m.pagina.colunas = 96;
    // The fields run to column 157 of the form at 20 characters per inch (the later sheets' date).
    m.colunasTrabalho = 160;
    m.confirmacao = devolucao::TConfirmacao::DialogoChamador;
    m.consultaPropriedade = true;
    m.marcaPropriedade = kMarca;
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) {
        devolucao::TCabecalhoEntidade forma;
        forma.volumesDevolvidos = true;
        forma.tipoPessoaTransportadora = true;
        forma.marca = kMarca;
        devolucao::PreparaCabecalhoEntidade(q, c, forma);
    };
    const QString itens = devolucao::SqlItensDescontos(kMarca);
    m.preparaItens = [itens](data::Query& q) { q.SQL().SetText(itens); };
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoNota;
    m.marcasGravacao.updateDevolucao = QStringLiteral(" UPDATE /*PRG#7595*/ VELDA_VEN.DEVOLUCAO_CLIENTE  ");
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    m.numeroCabecalho = {{3, 144, textprint::expandido}};
    m.numeroRodape = {{63, 144, textprint::expandido}};

    // 17 rows a sheet, 16 after the brought-forward line; up to 17 rows stay on one sheet, and a full last
    // sheet is not followed by an empty one. The sheet count the marks show counts that line.
    m.paginacao = devolucao::TPaginacao::Continua;
    m.capacidade = 17;
    m.divisor = 17;
    m.quebraAposUltima = false;
    m.aTransportar = QStringLiteral("A TRANSPORTAR....    ");
    m.mascaraATransportar = QStringLiteral("##,###,##0.00");
    m.deTransporte = QStringLiteral("DE TRANSPORTE .....  ");
    m.mascaraDeTransporte = QStringLiteral("###,##0.00");
    m.colunaTransporte = 28;
    m.colunaDeTransporte = 10;
    m.continuacao = Continuacao();
    m.marcaFolha = [](formulario::TFormularioNota& f, int n, int folhas, bool continua) {
        if (continua)
            f.Imp(59, 2,
                  QStringLiteral("Folha ") + Folha(n) + QStringLiteral(" / ") + Folha(folhas) +
                      QStringLiteral(" - Continua..."));
        else if (folhas > 1)
            f.Imp(59, 2, QStringLiteral("Folha ") + Folha(folhas) + QStringLiteral(" / ") + Folha(folhas));
    };

    m.cabecalho = Cabecalho(146);
    m.cabecalhoContinuacao = Cabecalho(148);
    m.linhaAposCabecalho = 18;
    m.tiposDeLinha = true;
    m.item = Produto();
    m.desconto = Desconto();
    m.rodape = Rodape();
    m.notasReferenciadas = {54, 58, 23, kMarca};
    return m;
}

}  // namespace

void ImprimeNotaDevolucaoAmblor(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = Membro();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
