#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tolmar.h"

#include <algorithm>
#include <tuple>

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"

using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using formulario::Se;
using textprint::comp12;
using textprint::normal;

namespace avulsa {
namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
double Numero(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}

class Impressao {
  public:
    Impressao(const TFormaTolmar& forma, TNotaAvulsa& a) : f_(forma), a_(a), p_(a.p) {}
    void Nota();

  private:
    void NumeroNota(int linha, int coluna) {
        const QString digitos = rtl::FormatFloat(QStringLiteral("0"), a_.numero);
        if (f_.numeroTolmar && digitos.size() > 6)
            p_.Imp(linha, coluna, digitos.right(6));
        else
            p_.Imp(linha, coluna, rtl::FormatFloat(QStringLiteral("000000"), a_.numero), f_.estiloNumero);
    }
    void Cabecalho() {
        NumeroNota(f_.linhaNumero, f_.colunaNumero);
        p_.Campos(f_.cabecalho, a_.nota);
        if (f_.linhaHora > 0) p_.Imp(f_.linhaHora, f_.colunaHora, hora_);
    }
    std::vector<formulario::LinhaContinua> Corpo();

    const TFormaTolmar& f_;
    TNotaAvulsa& a_;
    formulario::TFormularioNota& p_;
    QString hora_;
};

struct Colocado {
    int coluna;
    QString texto;
    textprint::TFonte estilo;
};

// Each item is its row and up to four more rows of its description (40 characters each, 200 in all);
// every row takes one of a sheet's rows, and the item's total goes with its first.
std::vector<formulario::LinhaContinua> Impressao::Corpo() {
    std::vector<formulario::LinhaContinua> corpo;
    auto itens = AbreItens(a_.owner, Numero(a_.nota, "SEQUENCIAL_NOTA_SAIDA"), true);
    const textprint::TFonte e = f_.estiloItens;
    const int coluna = f_.colunaDescricao;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        std::vector<Colocado> linha;
        for (const Campo& c : f_.item) {
            const QString s = p_.Conteudo(c, *itens);
            if (!s.isEmpty()) linha.push_back({c.coluna, s, c.estilo});
        }
        const QString descricao = TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(*itens, "DESCRICAO")));
        if (!descricao.left(40).isEmpty()) linha.push_back({coluna, descricao.left(40), e});
        corpo.push_back({1, 1, Numero(*itens, "VALOR_TOTAL"), [linha](formulario::TFormularioNota& p, int l) {
                             for (const Colocado& c : linha) p.Imp(l, c.coluna, c.texto, c.estilo);
                         }});
        for (int k = 1; k <= 4 && descricao.size() > 40 * k; ++k) {
            const QString pedaco = descricao.mid(40 * k, 40);
            corpo.push_back({1, 1, 0, [pedaco, coluna, e](formulario::TFormularioNota& p, int l) { p.Imp(l, coluna, pedaco, e); }});
        }
    }
    return corpo;
}

void Impressao::Nota() {
    data::Query& n = a_.nota;
    hora_ = DataHoraServidor().toString(QStringLiteral("HH:mm:ss")).left(5);

    // Every sheet is planned from the rows before anything of the note is placed.
    const std::vector<formulario::LinhaContinua> corpo = Corpo();
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, f_.corpo);

    Cabecalho();
    formulario::FolhasContinuas folhas;
    folhas.fecha = [this](int, int, double transportado, int ultima) {
        p_.Imp(ultima + 1, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
        p_.Campos(f_.asteriscos, a_.nota);
        NumeroNota(f_.linhaCanhoto, f_.colunaCanhoto);
    };
    folhas.abre = [this](int, int, double transportado) {
        Cabecalho();
        if (transportado > 0)
            p_.Imp(f_.corpo.linhaSeguintes - 1, 10, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);

    // The last sheet: the body text below the last row, the totals, the additional data and the stub.
    int linha = std::max(f_.linhaCorpo, plano.ultimaDasLinhas.back() + 1);
    for (const QString& pedaco : Pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_CORPO")), 90, 4)) p_.Imp(linha++, 7, pedaco);
    p_.Campos(f_.rodape, n);
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull()) {
        linha = f_.linhaAdicionais;
        for (const QString& pedaco : Pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_ADICIONAIS")), 42, 4))
            p_.Imp(linha++, f_.colunaAdicionais, pedaco, f_.estiloAdicionais);
    }
    NumeroNota(f_.linhaCanhoto, f_.colunaCanhoto);
}

}  // namespace

void ImprimeNotaAvulsaFamiliaTolmar(ui::Component* owner, textprint::TRDprint* rd, const TFormaTolmar& forma) {
    TLayoutAvulsa layout;
    layout.nome = forma.nome;
    layout.pagina.linhas = 66;
    layout.pagina.colunas = forma.colunas;
    layout.pagina.fonte = textprint::S12cpp;
    layout.setup = false;
    layout.dialogo = true;
    layout.consulta.horaSaida = false;
    layout.consulta.substituicao = false;
    layout.consulta.empresa = false;
    layout.consulta.nomeSoEntidade = true;
    layout.consulta.propriedadeNvl = forma.propriedade;
    layout.numeracao = TNumeracaoAvulsa::Alocada;
    if (forma.numeroTolmar)
        // A number of more than six digits would print as 000000 in the form's box.
        layout.ajustaNumero = [](double numero) {
            const QString digitos = rtl::FormatFloat(QStringLiteral("0"), numero);
            return digitos.size() > 6 && digitos.right(6).toInt() == 0 ? numero + 1 : numero;
        };
    ImprimeNotasAvulsas(owner, rd, layout, [&forma](TNotaAvulsa& a) { Impressao(forma, a).Nota(); });
}

}  // namespace avulsa

namespace {

using avulsa::Texto;
const QString kValor = QStringLiteral("###,###,##0.00");

// The boxes struck on a sheet that goes on, as (line, column, asterisks).
std::vector<Campo> Asteriscos(std::initializer_list<std::tuple<int, int, int>> casas) {
    std::vector<Campo> t;
    for (const auto& [linha, coluna, quantos] : casas) t.push_back(Literal(linha, coluna, QString(quantos, QLatin1Char('*'))));
    return t;
}

Campo Documento(int linha, int coluna, textprint::TFonte e = {}) {
    return Calculado(linha, coluna, [](const data::Dataset& d) { return avulsa::DocumentoCliente(d, false); }, e);
}
Campo Inscricao(int linha, int coluna, textprint::TFonte e = {}) {
    return Calculado(linha, coluna, [](const data::Dataset& d) { return saida::InscricaoFormatada(d); }, e);
}
Campo CodigoProduto(int coluna, textprint::TFonte e = {}) {
    return Se(Corrente(coluna, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5, e),
              [](const data::Dataset& d) { return !d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull(); });
}

const avulsa::TFormaTolmar& Tolmar() {
    static const avulsa::TFormaTolmar f = [] {
        const textprint::TFonte e = normal;
        const QString data = QStringLiteral("dd/mm/yyyy");
        avulsa::TFormaTolmar t;
        t.nome = QStringLiteral("ImprimeNotaAvulsaTolmar");
        t.colunas = 96;
        t.numeroTolmar = true;
        t.estiloNumero = normal;
        t.linhaNumero = 3;
        t.colunaNumero = 86;
        t.linhaCanhoto = 61;
        t.colunaCanhoto = 86;
        t.linhaHora = 14;
        t.colunaHora = 86;
        t.cabecalho = {
            Literal(3, 60, QStringLiteral("XX"), e),
            Calculado(8, 2,
                      [](const data::Dataset& d) {
                          return (Texto(d, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + Texto(d, "DESCRICAO_NATUREZA_OPERACAO")).left(25);
                      },
                      e),
            Fixo(8, 30, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), 0, 0, e),
            Fixo(11, 2, QStringLiteral("NOME_CLIENTE"), QString(), 0, 0, e),
            Documento(11, 62, e),
            Fixo(11, 85, QStringLiteral("DATA_EMISSAO"), data, 0, 0, e),
            Fixo(13, 2, QStringLiteral("ENDERECO_CLIENTE"), QString(), 0, 0, e),
            Fixo(13, 53, QStringLiteral("BAIRRO_CLIENTE"), QString(), 0, 0, e),
            Fixo(13, 73, QStringLiteral("CEP_CLIENTE"), QString(), 0, 0, e),
            Fixo(13, 85, QStringLiteral("DATA_SAIDA"), data, 0, 0, e),
            Fixo(15, 2, QStringLiteral("CIDADE_CLIENTE"), QString(), 0, 0, e),
            Fixo(15, 38, QStringLiteral("FONE_CLIENTE"), QString(), 0, 0, e),
            Fixo(15, 57, QStringLiteral("UF_CLIENTE"), QString(), 0, 0, e),
            Inscricao(15, 62, e),
        };
        const textprint::TFonte i = comp12;
        t.estiloItens = i;
        t.item = {
            CodigoProduto(1, i),
            Corrente(51, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), 0, 0, i),
            Corrente(55, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3, 0, i),
            Corrente(57, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7, i),
            Corrente(65, QStringLiteral("PESO"), QStringLiteral("#####.00"), 0, 6, i),
            Corrente(72, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,##0.00"), 0, 8, i),
            Corrente(83, QStringLiteral("VALOR_TOTAL"), kValor, 0, 10, i),
            Corrente(94, QStringLiteral("ICMS"), QStringLiteral("#0"), 0, 0, i),
        };
        // 14 rows on 19-32; a later sheet brings the amount forward on 19 and holds 13.
        t.corpo = {14, 13, 19, 20, 32, 0, 0, 1, true};
        t.asteriscos = Asteriscos({{41, 8, 6}, {41, 24, 6}, {41, 50, 6}, {41, 70, 6}, {41, 82, 6},
                                   {43, 8, 6}, {43, 24, 6}, {43, 50, 6}, {43, 70, 6}, {43, 82, 6},
                                   {46, 2, 16}, {46, 56, 2}, {46, 59, 8}, {46, 75, 8},
                                   {48, 2, 16}, {48, 48, 16}, {48, 71, 3}, {48, 75, 9},
                                   {50, 10, 3}, {50, 20, 5}, {50, 67, 7}, {50, 84, 7}});
        t.linhaCorpo = 34;
        t.rodape = {
            Fixo(41, 8, QStringLiteral("BASE_ICMS"), kValor, 0, 0, e),
            Fixo(41, 24, QStringLiteral("IMPOSTO_ICMS"), kValor, 0, 0, e),
            Literal(41, 50, QStringLiteral("0,00"), e),
            Literal(41, 70, QStringLiteral("0,00"), e),
            Fixo(41, 82, QStringLiteral("TOTAL_PRODUTOS"), kValor, 0, 0, e),
            Fixo(43, 8, QStringLiteral("FRETE"), kValor, 0, 0, e),
            Literal(43, 24, QStringLiteral("0,00"), e),
            Fixo(43, 50, QStringLiteral("DESPESAS_ACESSORIAS"), kValor, 0, 0, e),
            Fixo(43, 70, QStringLiteral("VALOR_TOTAL_IPI"), kValor, 0, 0, e),
            Fixo(43, 82, QStringLiteral("VALOR_TOTAL"), kValor, 0, 0, e),
            Fixo(46, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), QString(), 0, 0, e),
            Fixo(46, 56, QStringLiteral("TIPO_FRETE"), QString(), 0, 0, e),
            Fixo(46, 59, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, e),
            Fixo(46, 75, QStringLiteral("CGC_TRANSPORTADORA"), QString(), 0, 0, e),
            Fixo(48, 2, QStringLiteral("ENDERECO_TRANSPORTADORA"), QString(), 0, 0, e),
            Fixo(48, 48, QStringLiteral("CIDADE_TRANSPORTADORA"), QString(), 18, 0, e),
            Fixo(48, 71, QStringLiteral("UF_TRANSPORTADORA"), QString(), 0, 0, e),
            Fixo(48, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP"), QString(), 0, 0, e),
            Fixo(50, 10, QStringLiteral("QUANTIDADE_VOLUMES"), QString(), 0, 0, e),
            Fixo(50, 20, QStringLiteral("ESPECIE_VOLUMES"), QString(), 0, 0, e),
            Fixo(50, 67, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000"), 0, 0, e),
            Fixo(50, 84, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.000"), 0, 0, e),
        };
        t.linhaAdicionais = 53;
        t.colunaAdicionais = 1;
        t.estiloAdicionais = comp12;
        return t;
    }();
    return f;
}

}  // namespace

void ImprimeNotaAvulsaTolmar(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::ImprimeNotaAvulsaFamiliaTolmar(owner, rd, Tolmar());
}
