#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Tessalo.h"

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
constexpr int kLimite = 20;
constexpr int kPedaco = 133;
constexpr int kColunaObservacao = 22;

using LC = int[2];

struct TPosicoes {
    int numero[2];
    int natureza[2], codigoNatureza[2];
    int razao[2], cgc[2], emissao[2];
    int endereco[2], bairro[2], cep[2], entrada[2];
    int cidade[2], fone[2], uf[2], inscricao[2];
    int linhaAntesItens;
    int codigo, descricao, desconto, quantidade, cst, unidade, peso, unitario, total, aliquota;
    int totais1, totais2;
    int transp[2], tipoFrete[2], placa[2], cgcTransp[2];
    int enderecoTransp[2], cidadeTransp[2], ufTransp[2], inscricaoTransp[2];
    int volumes[2], especie[2], pesoBruto[2], pesoLiquido[2];
    int notas, ultimaNota;
};

const TPosicoes kTessalo = {{6, 113}, {14, 12}, {14, 56}, {18, 12}, {18, 101}, {18, 140}, {20, 12}, {20, 83},
                            {20, 112}, {20, 140}, {23, 12}, {23, 65}, {23, 91}, {23, 98}, 28, 12, 22, 22, 73,
                            85, 91, 96, 109, 133, 147, 57, 59, {63, 12}, {63, 93}, {63, 100}, {63, 126},
                            {65, 12}, {65, 85}, {65, 118}, {65, 124}, {68, 15}, {68, 38}, {68, 120}, {68, 141},
                            72, 78};

const TPosicoes kPelvor = {{1, 127}, {11, 12}, {11, 59}, {15, 12}, {15, 114}, {15, 149}, {17, 12}, {17, 89},
                           {17, 121}, {17, 149}, {20, 12}, {20, 66}, {20, 98}, {20, 106}, 25, 11, 21, 20, 79,
                           91, 99, 109, 124, 145, 157, 58, 61, {65, 12}, {65, 102}, {65, 107}, {65, 133},
                           {67, 12}, {67, 87}, {67, 128}, {67, 133}, {70, 15}, {70, 28}, {70, 120}, {70, 141},
                           74, 85};

QString Observacao(const data::Dataset& cab) {
    return TextoEmUmaLinha(cab.FieldByName(QStringLiteral("OBSERVACOES"))->AsString()).trimmed();
}
int Pedacos(const QString& texto) { return int((texto.size() + kPedaco - 1) / kPedaco); }

Campo F(const LC& lc, const char* origem, const QString& mascara = QString(), int corte = 0,
        textprint::TFonte estilo = {}) {
    return Fixo(lc[0], lc[1], QLatin1String(origem), mascara, corte, 0, estilo);
}

std::vector<Campo> Cabecalho(const TPosicoes& p) {
    return {
        F(p.natureza, "DESCRICAO_NATUREZA_OPERACAO", QString(), 40),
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

std::vector<Campo> Produto(const TPosicoes& p) {
    return {
        Corrente(p.codigo, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#######"), 0, 7),
        Corrente(p.descricao, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        Corrente(p.quantidade, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
        Corrente(p.cst, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(p.unidade, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(p.peso, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 7),
        Corrente(p.unitario, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(p.total, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 10),
        Corrente(p.aliquota, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0.0")),
    };
}

std::vector<Campo> Desconto(const TPosicoes& p) {
    return {
        Corrente(p.desconto, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        formulario::Se(Corrente(133, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("#,0.00;0"), 0, 10),
                       [](const data::Dataset& d) {
                           return d.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat() > 0;
                       }),
    };
}

std::vector<Campo> Rodape(const TPosicoes& p) {
    const auto V = [](int l, int c, const char* origem) { return Fixo(l, c, QLatin1String(origem), kValor); };
    const auto Z = [](int l, int c) { return Literal(l, c, QStringLiteral("0,00")); };
    return {
        V(p.totais1, 23, "BASE_ICMS"),
        V(p.totais1, 52, "IMPOSTO_ICMS"),
        Z(p.totais1, 83),
        Z(p.totais1, 111),
        V(p.totais1, 141, "TOTAL_PRODUTOS"),
        V(p.totais2, 23, "FRETE"),
        Z(p.totais2, 52),
        V(p.totais2, 83, "DESPESAS_ACESSORIAS"),
        V(p.totais2, 111, "VALOR_TOTAL_IPI"),
        V(p.totais2, 141, "VALOR_TOTAL"),
        F(p.transp, "RAZAO_SOCIAL_TRANSPORTADORA"),
        F(p.tipoFrete, "TIPO_FRETE"),
        F(p.placa, "PLACA_VEICULO", QString(), 0, textprint::comp12),
        F(p.cgcTransp, "CGC_TRANSPORTADORA"),
        F(p.enderecoTransp, "ENDERECO_TRANSPORTADORA"),
        F(p.cidadeTransp, "CIDADE_TRANSPORTADORA"),
        F(p.ufTransp, "UF_TRANSPORTADORA"),
        F(p.inscricaoTransp, "INSCRICAO_ESTADUAL_TRANSP"),
        F(p.volumes, "QUANTIDADE_VOLUMES"),
        F(p.especie, "ESPECIE_VOLUMES"),
        devolucao::Numero(p.pesoBruto[0], p.pesoBruto[1], "PESO_BRUTO", "#,##0.000", 9),
        devolucao::Numero(p.pesoLiquido[0], p.pesoLiquido[1], "PESO_LIQUIDO", "#,##0.000", 9),
    };
}

devolucao::TMembroDevolucao Membro(const char* nome, const TPosicoes& p) {
    devolucao::TMembroDevolucao m;
    m.nome = QLatin1String(nome);
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Oito;
    m.pagina.linhas = 86;
    m.pagina.colunas = 160;
    m.confirmacao = devolucao::TConfirmacao::SetupIgnorado;
    m.consultaPropriedade = true;
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) {
        devolucao::PreparaCabecalhoEntidade(q, c, {true, true, false});
    };
    m.preparaItens = [](data::Query& q) { q.SQL().SetText(devolucao::SqlItensDescontos()); };
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoDevolucao;
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    m.numeroCabecalho = {{p.numero[0], p.numero[1], textprint::expandido}};
    m.paginacao = devolucao::TPaginacao::UmaPaginaLimite;
    m.limiteLinhas = kLimite;
    // Every row of the item query takes a line (a text row once), and so does each piece of the observation.
    m.contaLinhas = [](data::Dataset& itens, const data::Dataset& cab) {
        int linhas = 0;
        for (; !itens.Eof(); itens.Next()) ++linhas;
        return linhas + Pedacos(Observacao(cab));
    };
    m.cabecalho = Cabecalho(p);
    m.linhaAposCabecalho = p.linhaAntesItens;
    m.item = Produto(p);
    m.desconto = Desconto(p);
    m.colunaTexto = 8;
    // Also after an empty item list: a blank row, then the observation.
    m.aposItens = [](formulario::TFormularioNota& f, data::Dataset& cab) {
        ++f.linha;
        const QString obs = Observacao(cab);
        for (int i = 0; i < Pedacos(obs); ++i) {
            ++f.linha;
            f.Imp(f.linha, kColunaObservacao, obs.mid(i * kPedaco, kPedaco));
        }
    };
    m.rodape = Rodape(p);
    m.notasReferenciadas = {p.notas, p.ultimaNota, 12, QString()};
    return m;
}

}  // namespace

void ImprimeNotaDevolucaoTessalo(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = Membro("ImprimeNotaDevolucaoTessalo", kTessalo);
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}

void ImprimeNotaDevolucaoPelvor(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = Membro("ImprimeNotaDevolucaoPelvor", kPelvor);
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
