#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tolmar.h"

#include <algorithm>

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

Campo Documento(TCasa c, textprint::TFonte e) {
    return Calculado(c.linha, c.coluna, [](const data::Dataset& d) { return DocumentoCliente(d, false); }, e);
}
Campo Inscricao(TCasa c, textprint::TFonte e) {
    return Calculado(c.linha, c.coluna, [](const data::Dataset& d) { return saida::InscricaoFormatada(d); }, e);
}
Campo CodigoProduto(int coluna, textprint::TFonte e) {
    return Se(Corrente(coluna, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5, e),
              [](const data::Dataset& d) { return !d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull(); });
}

// The asterisks that strike each foot box of a sheet that goes on, in the order of TCasasTolmar::rodape.
constexpr std::array<int, 22> kAsteriscos = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 16, 2, 8, 8, 16, 16, 3, 9, 3, 5, 7, 7};

}  // namespace

void CamposTolmar(TFormaTolmar& t, const TCasasTolmar& c) {
    const textprint::TFonte e = c.estilo;
    const QString data = QStringLiteral("dd/mm/yyyy");
    const auto fixo = [e](TCasa p, const char* origem, const QString& mascara = QString(), int corte = 0) {
        return Fixo(p.linha, p.coluna, QLatin1String(origem), mascara, corte, 0, e);
    };
    const auto zero = [e](TCasa p) { return Literal(p.linha, p.coluna, QStringLiteral("0,00"), e); };

    const auto& h = c.cabecalho;
    const Campo natureza =
        c.naturezaComCodigo
            ? Calculado(h[1].linha, h[1].coluna,
                        [](const data::Dataset& d) {
                            return (Texto(d, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') +
                                    Texto(d, "DESCRICAO_NATUREZA_OPERACAO"))
                                .left(25);
                        },
                        e)
            : fixo(h[1], "DESCRICAO_NATUREZA_OPERACAO", QString(), 28);
    t.cabecalho = {
        Literal(h[0].linha, h[0].coluna, QStringLiteral("XX"), e),
        natureza,
        fixo(h[2], "CODIGO_NATUREZA_OPERACAO"),
        fixo(h[3], "NOME_CLIENTE"),
        Documento(h[4], e),
        fixo(h[5], "DATA_EMISSAO", data),
        fixo(h[6], "ENDERECO_CLIENTE"),
        fixo(h[7], "BAIRRO_CLIENTE"),
        fixo(h[8], "CEP_CLIENTE"),
        fixo(h[9], "DATA_SAIDA", data),
        fixo(h[10], "CIDADE_CLIENTE"),
        fixo(h[11], "FONE_CLIENTE"),
        fixo(h[12], "UF_CLIENTE"),
        Inscricao(h[13], e),
    };

    const textprint::TFonte i = t.estiloItens;
    const auto& k = c.item;
    t.item = {
        CodigoProduto(k[0], i),
        Corrente(k[1], QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), 0, 0, i),
        Corrente(k[2], QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3, 0, i),
        Corrente(k[3], QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7, i),
        Corrente(k[4], QStringLiteral("PESO"), c.mascaraPeso, 0, 6, i),
        Corrente(k[5], QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,##0.00"), 0, 8, i),
        Corrente(k[6], QStringLiteral("VALOR_TOTAL"), kValor, 0, 10, i),
        Corrente(k[7], QStringLiteral("ICMS"), QStringLiteral("#0"), 0, 0, i),
    };

    const auto& r = c.rodape;
    t.rodape = {
        fixo(r[0], "BASE_ICMS", kValor),
        fixo(r[1], "IMPOSTO_ICMS", kValor),
        zero(r[2]),
        zero(r[3]),
        fixo(r[4], "TOTAL_PRODUTOS", kValor),
        fixo(r[5], "FRETE", kValor),
        zero(r[6]),
        fixo(r[7], "DESPESAS_ACESSORIAS", kValor),
        fixo(r[8], "VALOR_TOTAL_IPI", kValor),
        fixo(r[9], "VALOR_TOTAL", kValor),
        fixo(r[10], "RAZAO_SOCIAL_TRANSPORTADORA"),
        fixo(r[11], "TIPO_FRETE"),
        fixo(r[12], "PLACA_VEICULO"),
        fixo(r[13], "CGC_TRANSPORTADORA"),
        fixo(r[14], "ENDERECO_TRANSPORTADORA"),
        fixo(r[15], "CIDADE_TRANSPORTADORA", QString(), c.corteCidadeTransportadora),
        fixo(r[16], "UF_TRANSPORTADORA"),
        fixo(r[17], "INSCRICAO_ESTADUAL_TRANSP"),
        fixo(r[18], "QUANTIDADE_VOLUMES"),
        fixo(r[19], "ESPECIE_VOLUMES"),
        fixo(r[20], "PESO_BRUTO", QStringLiteral("###.000")),
        fixo(r[21], "PESO_LIQUIDO", QStringLiteral("###.000")),
    };
    t.asteriscos.clear();
    for (size_t n = 0; n < r.size(); ++n)
        t.asteriscos.push_back(Literal(r[n].linha, r[n].coluna, QString(kAsteriscos[n], QLatin1Char('*'))));
}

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

const avulsa::TFormaTolmar& Tolmar() {
    static const avulsa::TFormaTolmar f = [] {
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
        t.estiloItens = comp12;
        avulsa::TCasasTolmar c;
        c.estilo = normal;
        c.naturezaComCodigo = true;
        c.cabecalho = {{{3, 60}, {8, 2}, {8, 30}, {11, 2}, {11, 62}, {11, 85}, {13, 2}, {13, 53}, {13, 73}, {13, 85},
                        {15, 2}, {15, 38}, {15, 57}, {15, 62}}};
        c.item = {1, 51, 55, 57, 65, 72, 83, 94};
        c.rodape = {{{41, 8}, {41, 24}, {41, 50}, {41, 70}, {41, 82}, {43, 8}, {43, 24}, {43, 50}, {43, 70}, {43, 82},
                     {46, 2}, {46, 56}, {46, 59}, {46, 75}, {48, 2}, {48, 48}, {48, 71}, {48, 75},
                     {50, 10}, {50, 20}, {50, 67}, {50, 84}}};
        c.corteCidadeTransportadora = 18;
        avulsa::CamposTolmar(t, c);
        // 14 rows on 19-32; a later sheet brings the amount forward on 19 and holds 13.
        t.corpo = {14, 13, 19, 20, 32, 0, 0, 1, true};
        t.linhaCorpo = 34;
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
