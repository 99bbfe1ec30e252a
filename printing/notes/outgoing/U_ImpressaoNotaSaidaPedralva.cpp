#include "printing/notes/outgoing/U_ImpressaoNotaSaidaPedralva.h"

#include <QDateTime>

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using textprint::comp12;
using textprint::comp17;
using textprint::expandido;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
constexpr int kLimiteItens = 13;

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
bool Estrangeiro(const data::Dataset& d) {
    return Coluna(d, "TIPO_PESSOA") == QLatin1String("E");
}

Campo Calculado(int linha, int coluna, std::function<QString(const data::Dataset&)> valor,
                textprint::TFonte estilo = {}) {
    Campo c = Literal(linha, coluna, QString(), estilo);
    c.valor = std::move(valor);
    return c;
}

// Header; the form number is printed apart (it is the screen's field, not a column).
const std::vector<Campo>& Cabecalho() {
    static const std::vector<Campo> t = {
        Literal(4, 96, QStringLiteral("XX")),
        Fixo(9, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40, 0, comp17),
        Calculado(9, 52,
                  [](const data::Dataset& d) {
                      const QString cfop = Coluna(d, "CODIGO_NATUREZA_OPERACAO").trimmed();
                      return cfop.isEmpty() ? QString() : cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15);
                  }),
        Fixo(12, 1, QStringLiteral("NOME_CLIENTE")),
        Calculado(12, 96,
                  [](const data::Dataset& d) {
                      if (Estrangeiro(d)) return QStringLiteral("00.000.000/0000-00");
                      return formulario::MascaraDocumento(Coluna(d, "TIPO_PESSOA"), Coluna(d, "CGC_CLIENTE"));
                  }),
        Fixo(12, 138, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
        Fixo(14, 1, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(14, 83, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(14, 111, QStringLiteral("CEP_CLIENTE")),
        Fixo(14, 138, QStringLiteral("DATA_SAIDA"), QStringLiteral("dd/mm/yyyy")),
        Fixo(16, 1, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(16, 68, QStringLiteral("FONE_CLIENTE")),
        Fixo(16, 90, QStringLiteral("UF_CLIENTE")),
        Calculado(16, 96,
                  [](const data::Dataset& d) {
                      return Estrangeiro(d) ? QStringLiteral("ISENTO") : Coluna(d, "INSCRICAO_ESTADUAL_CLIENTE");
                  }),
    };
    return t;
}

// A product row at the running row (the code and amounts right-aligned as RetRec does).
const std::vector<Campo>& Produto() {
    static const std::vector<Campo> t = {
        Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5),
        Corrente(9, QStringLiteral("DESCRICAO"), QString(), 40),
        Corrente(76, QStringLiteral("CODIGO_CLASSIFICACAO"), QString(), 5),
        Corrente(84, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(93, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(97, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("#####.00"), 0, 7),
        Corrente(108, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
        Corrente(127, QStringLiteral("TOTAL_ITEM"), kValor, 0, 10),
    };
    return t;
}

// Totals, carrier and volumes at their fixed rows; the freight of row 43 is decided apart.
const std::vector<Campo>& Rodape() {
    static const std::vector<Campo> t = [] {
        std::vector<Campo> r = {
            Fixo(41, 19, QStringLiteral("BASE_ICMS"), kValor),
            Fixo(41, 50, QStringLiteral("IMPOSTO_ICMS"), kValor),
            Literal(41, 85, QStringLiteral("0,00")),
            Literal(41, 115, QStringLiteral("0,00")),
            Fixo(41, 140, QStringLiteral("TOTAL_PRODUTOS"), kValor),
            Literal(43, 50, QStringLiteral("0,00")),
            Fixo(43, 85, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
            Fixo(43, 115, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
            Fixo(43, 140, QStringLiteral("VALOR_TOTAL"), kValor),
            Fixo(46, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
            Fixo(46, 73, QStringLiteral("TIPO_FRETE")),
            Fixo(46, 79, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
            Fixo(46, 105, QStringLiteral("CGC_TRANSPORTADORA")),
            Fixo(48, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")),
            Fixo(48, 70, QStringLiteral("CIDADE_TRANSPORTADORA")),
            Fixo(48, 97, QStringLiteral("UF_TRANSPORTADORA")),
            Fixo(48, 105, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
            Fixo(50, 11, QStringLiteral("QUANTIDADE_VOLUMES")),
            Fixo(50, 20, QStringLiteral("ESPECIE_VOLUMES")),
            Fixo(50, 51, QStringLiteral("MARCA")),
            Fixo(50, 105, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.00")),
            Fixo(50, 138, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.00")),
            Calculado(51, 23,
                      [](const data::Dataset& d) { return QStringLiteral("Pedido No. - ") + Coluna(d, "NUMERO_PEDIDO"); }),
        };
        r[17].condicao = [](const data::Dataset& d) {
            return d.FieldByName(QStringLiteral("QUANTIDADE_VOLUMES"))->AsFloat() != 0;
        };
        return r;
    }();
    return t;
}

void ImprimeNota(TF_Nota_Faturada& f, formulario::TFormularioNota& p) {
    data::Query& n = f.Q_Imprime_Nota;
    const double chave = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();

    p.Imp(4, 128, rtl::FormatFloat(QStringLiteral("000000"), f.numero_nota_inicial), expandido);
    p.Campos(Cabecalho(), n);
    // A valid SUFRAMA exemption leaves the ICMS rate column empty.
    const bool suframa = saida::IsentoSuframa(n);

    // The numbers the update will store; nothing is written to show them.
    p.linha = 18;
    f.Q_Fatura.Close();
    f.Q_Fatura.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    f.Q_Fatura.Open();
    QStringList entradas;
    for (; !f.Q_Fatura.Eof(); f.Q_Fatura.Next())
        entradas << formulario::NumeroTituloFormulario(f.numero_nota_inicial,
                                                       f.Q_Fatura.FieldByName(QStringLiteral("numero_titulo"))->AsString()) +
                        QStringLiteral("  ") +
                        rtl::DateToStr(f.Q_Fatura.FieldByName(QStringLiteral("data_vencimento"))->AsDateTime()) +
                        QStringLiteral("  ") +
                        rtl::FormatFloat(kValor, f.Q_Fatura.FieldByName(QStringLiteral("valor"))->AsFloat());
    p.FaturaCorrida(entradas, 146, 10);
    f.Q_Fatura.Close();

    // Items.
    saida::AbreItens(f, f.Q_Item_Nota_Frig, chave);
    data::Query& i = f.Q_Item_Nota;
    p.linha = 21;
    QVariant tipoFrete;
    for (; !i.Eof(); i.Next()) {
        ++p.linha;
        ++p.itens;
        tipoFrete = i.FieldByName(QStringLiteral("tipo_frete"))->Value();
        if (!i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
            p.Campos(Produto(), i);
            if (!suframa)
                p.Imp(p.linha, 145, rtl::FormatFloat(QStringLiteral("#0.0"),
                                                     i.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->AsFloat()));
        } else if (i.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->IsNull()) {
            p.Imp(p.linha, 9, i.FieldByName(QStringLiteral("DESCRICAO"))->AsString().left(40));
            const double total = i.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat();
            if (total > 0) p.Imp(p.linha, 135, f.RetRec(rtl::FormatFloat(kValor, total), 10));
        } else {
            p.ImprimeTextoComQuebras(i.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->AsString(), 11, true);
            const double desconto = i.FieldByName(QStringLiteral("DESCONTO_SUFRAMA"))->AsFloat();
            if (desconto != 0)
                p.Imp(p.linha, 135, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, desconto), 10));
        }
    }
    ++p.linha;
    saida::AbreObservacoes(f, chave);
    for (; !f.Q_Observacao.Eof(); f.Q_Observacao.Next())
        p.ImprimeDadosAdicionais(f.Q_Observacao.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), 11, 143, true);
    if (p.itens < 12) ++p.linha;
    const double frete = n.FieldByName(QStringLiteral("FRETE"))->AsFloat();
    if (frete > 0) {
        ++p.itens;
        p.Imp(p.linha, 11,
              QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                  rtl::FormatFloat(QStringLiteral("#,###,##0.00"), frete));
    }
    if (p.itens > kLimiteItens) saida::RecusaItens(f);

    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
    f.Q_Frete.Open();
    const bool semFrete = f.Q_Parametros.FieldByName(QStringLiteral("imprime_frete_nota"))->AsInteger() == 0 &&
                          (f.Q_Frete.Eof() || f.Q_Frete.FieldByName(QStringLiteral("tipo_frete"))->AsInteger() != 1);
    p.Imp(43, 19, semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, frete));
    p.Campos(Rodape(), n);
}

}  // namespace

void ImprimeNotaSaidaPedralva(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    formulario::TLayoutNota layout;
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 160;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.portao = formulario::TPortao::SetupPorNota;
    layout.trabalho = formulario::TTrabalho::PorNota;
    saida::ImprimeLayout(f, layout, [&f](formulario::TFormularioNota& p) { ImprimeNota(f, p); });
}
