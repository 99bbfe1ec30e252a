/*
 * Prints one invoiced note at a time by placing text at fixed line and column positions of a
 * preprinted form. The entry point fills a page layout and hands a per-note callback to the shared
 * outgoing-note runner. The callback opens the note's items and observations, plans where they
 * fit, and then prints header, items, observations, totals, tax or freight texts and receipt stub
 * in that order. Header, totals and stub are lists of field descriptions whose values are worked
 * out from the open queries while they print, so a query has to be open before the list that reads
 * it is printed. The queries belong to the form object and are reopened with each note's key.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaValdrino.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CommonDialogs.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
// Together with the last body line this gives items and observations 15 shared rows, 23 to 37.
constexpr int kPrimeiraLinhaItens = 23;
constexpr int kUltimaLinhaCorpo = 37;  // line 38 holds the note's observations

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}

// The observation lines: the body text, then every observation row, each joined into one line and
// wrapped at 61 columns (a longer word cut).
QStringList LinhasObservacao(TF_Nota_Faturada& f) {
    // Needs Q_Observacao already opened for the note, and leaves its cursor at the end. A null
    // body text adds no line, so a note with neither text nor rows yields an empty list.
    QStringList linhas;
    const data::Query& n = f.Q_Imprime_Nota;
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->IsNull())
        linhas << formulario::QuebraPalavras(TextoEmUmaLinha(Coluna(n, "OBSERVACOES_CORPO")), 61, true);
    for (f.Q_Observacao.First(); !f.Q_Observacao.Eof(); f.Q_Observacao.Next())
        linhas << formulario::QuebraPalavras(TextoEmUmaLinha(Coluna(f.Q_Observacao, "OBSERVACAO")), 61, true);
    return linhas;
}

using namespace formulario;

// One item row of the form, the first argument being the print column. The values come from the
// row of Q_Item_Nota that is current while p.Itens walks the items, and the same walk supplies
// what the totals need from the last item.
const std::vector<Campo> kItem = {
    Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5),
    Corrente(7, QStringLiteral("DESCRICAO"), QString(), 40),
    Corrente(51, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
    Corrente(55, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
    Corrente(57, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
    Corrente(65, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("#####.00"), 0, 6),
    Corrente(72, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,##0.00"), 0, 8),
    Corrente(83, QStringLiteral("TOTAL_ITEM"), kValor, 0, 10),
    Corrente(94, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0")),
};

// Header and receipt stub both take the number from here, so the two parts of a page agree. It is
// read from the form object when the field prints: 1234 comes out as 001234.
QString NumeroFormulario(const TF_Nota_Faturada& f) {
    return NumeroSeisDigitos(f.numero_nota_inicial, QStringLiteral("000000"));
}

// The lambdas hold f by reference and run only while the list is being printed, so f has to
// outlive the list.
std::vector<Campo> Cabecalho(TF_Nota_Faturada& f) {
    return {
        Literal(2, 61, QStringLiteral("XX")),
        Calculado(2, 88, [&f](const data::Dataset&) { return NumeroFormulario(f); }),
        Fixo(7, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 28),
        Fixo(7, 31, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(10, 2, QStringLiteral("NOME_ENTIDADE_CLIENTE")),
        Calculado(10, 62,
                  [](const data::Dataset& n) {
                      return MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE"));
                  }),
        Fixo(10, 86, QStringLiteral("DATA_EMISSAO"), kData),
        Fixo(12, 2, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(12, 53, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(12, 73, QStringLiteral("CEP_CLIENTE")),
        Fixo(12, 86, QStringLiteral("DATA_SAIDA"), kData),
        Fixo(14, 2, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(14, 37, QStringLiteral("FONE_CLIENTE")),
        Fixo(14, 57, QStringLiteral("UF_CLIENTE")),
        Calculado(14, 62, [](const data::Dataset& n) { return saida::InscricaoFormatada(n); }),
        Se(Calculado(15, 10,
                     [](const data::Dataset& n) {
                         return QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Coluna(n, "SELO_FISCAL");
                     }),
           [&f](const data::Dataset&) {
               return f.Q_Parametros.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1;
           }),
    };
}

// Totals, carrier and volumes; a last item of more than one unit turns the species into "DIVERSOS".
std::vector<Campo> Rodape(TF_Nota_Faturada& f, const double& ultimaQuantidade) {
    // Decides between the note's freight amount and a literal 0,00 in the same cell. Any nonzero
    // parameter prints the amount; with zero, the note needs a Q_Frete row whose TIPO_FRETE is 1.
    // The end-of-rows test comes first so that no field is read when there is no such row. Q_Frete
    // must therefore be open for this note before the totals print.
    const auto freteNaNota = [&f](const data::Dataset&) {
        return f.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() != 0 ||
               (!f.Q_Frete.Eof() && f.Q_Frete.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger() == 1);
    };
    // This lambda refers to the caller's variable, not to a copy, so that variable must live until
    // the totals are printed. The list entries below capture the lambda itself by value because
    // they are used after this function has returned.
    const auto diversos = [&ultimaQuantidade](const data::Dataset&) { return ultimaQuantidade > 1; };
    return {
        Fixo(38, 40, QStringLiteral("OBSERVACOES")),
        Fixo(40, 14, QStringLiteral("BASE_ICMS"), kValor),
        Fixo(40, 30, QStringLiteral("IMPOSTO_ICMS"), kValor),
        Literal(40, 55, QStringLiteral("0,00")),
        Literal(40, 70, QStringLiteral("0,00")),
        Fixo(40, 82, QStringLiteral("TOTAL_PRODUTOS"), kValor),
        Se(Fixo(42, 14, QStringLiteral("FRETE"), kValor), freteNaNota),
        Se(Literal(42, 14, QStringLiteral("0,00")), [freteNaNota](const data::Dataset& n) { return !freteNaNota(n); }),
        Literal(42, 30, QStringLiteral("0,00")),
        Fixo(42, 55, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
        Fixo(42, 70, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
        Fixo(42, 82, QStringLiteral("VALOR_TOTAL"), kValor),
        Fixo(45, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(45, 57, QStringLiteral("TIPO_FRETE")),
        Fixo(45, 59, QStringLiteral("PLACA_VEICULO")),
        Fixo(45, 75, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(47, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(47, 48, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(47, 70, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(47, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(49, 10, QStringLiteral("QUANTIDADE_VOLUMES")),
        Se(Fixo(49, 20, QStringLiteral("ESPECIE_VOLUMES")), [diversos](const data::Dataset& n) { return !diversos(n); }),
        Se(Literal(49, 20, QStringLiteral("DIVERSOS")), diversos),
        Fixo(49, 67, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
        Calculado(49, 84,
                  [&f](const data::Dataset&) {
                      // A note without a weight row prints zero instead of reading a field that
                      // has no current row.
                      return rtl::FormatFloat(QStringLiteral("###.000"),
                                              f.Q_PesoNota.Eof() ? 0 : Numero(f.Q_PesoNota, "PESO_LIQUIDO"));
                  }),
        Calculado(51, 20,
                  [](const data::Dataset& n) { return QStringLiteral("Pedido No. - ") + Coluna(n, "NUMERO_PEDIDO"); }),
    };
}

std::vector<Campo> Canhoto(TF_Nota_Faturada& f) {
    return {
        Calculado(61, 86, [&f](const data::Dataset&) { return NumeroFormulario(f); }),
        Fixo(63, 20, QStringLiteral("NOME_CLIENTE")),
        Calculado(63, 75,
                  [](const data::Dataset& n) {
                      return QStringLiteral("R$ ") + rtl::FormatFloat(kValor, Numero(n, "VALOR_TOTAL"));
                  }),
    };
}

// Expects Q_Imprime_Nota to stand on the note to print; its key drives the other queries here. The
// order of steps matters: the plan needs the item and observation counts, the freight query needs
// a value found while the items print, and the totals need the freight and weight queries open.
void ImprimeNota(TF_Nota_Faturada& f, TFormularioNota& p, bool metodoJ) {
    data::Query& n = f.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    const data::Query& par = f.Q_Parametros;

    // Items, then the observations on their line or right below the last item; planned before printing.
    data::Query& i = f.Q_Item_Nota;
    // Whichever branch opens the items, the counting and printing below read them through
    // Q_Item_Nota.
    if (metodoJ) {
        saida::AbreItens(f, f.Q_Item_Nota_MetodoC, chave);
    } else {
        // Closed first so that opening runs the query again with this note's key and not with the
        // rows of the previous note.
        i.Close();
        i.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        i.Open();
    }
    // The rows are walked once just to count them, because the plan has to be settled before the
    // first item is printed.
    int itens = 0;
    for (i.First(); !i.Eof(); i.Next()) ++itens;
    saida::AbreObservacoes(f, chave);
    const QStringList observacoes = LinhasObservacao(f);
    const int linhaObservacoes = itens == 10 ? 0 : itens < 10 ? 34 : itens <= 12 ? 35 : 36;
    const PlanoCorpo corpo =
        PlanejaCorpo(kPrimeiraLinhaItens, itens, {{linhaObservacoes, int(observacoes.size())}}, kUltimaLinhaCorpo);
    if (!corpo.cabe) saida::RecusaItens(f);

    p.Campos(Cabecalho(f), n);
    // Both variables are overwritten at every item row, so after the walk they hold the last
    // item's values. A note without items leaves the freight type unset and the quantity at 0.
    QVariant tipoFrete;
    double ultimaQuantidade = 0;
    p.Itens(kItem, i, kPrimeiraLinhaItens, [&tipoFrete, &ultimaQuantidade](const data::Dataset& r) {
        tipoFrete = r.FieldByName(QStringLiteral("TIPO_FRETE"))->Value();
        ultimaQuantidade = Numero(r, "QUANTIDADE");
    });
    // Index 0 is the observation block, the only block given to the plan.
    for (int k = 0; k < observacoes.size(); ++k) p.Imp(corpo.inicio[0] + k, 11, observacoes[k]);

    // Can only be opened after the items are printed, since its TIPO_FRETE parameter comes from
    // the last item, and must be opened before the totals, whose conditions read it.
    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
    f.Q_Frete.Open();
    f.Q_PesoNota.Close();
    f.Q_PesoNota.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_PesoNota.Open();
    p.Campos(Rodape(f, ultimaQuantidade), n);
    const double frete = Numero(n, "FRETE");
    const bool imprimeFrete = par.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 1;

    // Additional data from line 52.
    const double percentualBase = Numero(par, "PERCENTUAL_BASE");
    // The freight's own rate, taken from Q_Frete and 0 when there is no freight row. It is not the
    // rate printed on the summary rows, which comes from each row's ALIQUOTA.
    const double aliquota = f.Q_Frete.Eof() ? 0 : Numero(f.Q_Frete, "ALIQUOTA_ICMS");
    const QString mascara = QStringLiteral("#,###,##0.00");
    // Amounts are padded to 12 characters so that figures of different length end in the same
    // column.
    const auto direita = [&mascara](double v) { return AlinhaDireita(rtl::FormatFloat(mascara, v), 12); };
    // PERCENTUAL_BASE picks the text block: zero prints the tax summary, a positive value prints
    // the freight-service text if freight printing is on, and otherwise nothing is printed here.
    if (percentualBase == 0) {
        p.Imp(52, 2, QStringLiteral("Nat Op Base Calc ICMS  Valor do ICMS Aliq"));
        int L = 52;
        data::Query& r = f.Q_Resumo;
        r.Close();
        r.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        r.Open();
        for (; !r.Eof(); r.Next()) {
            ++L;
            const QString cfop = AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7);
            const QString aliq = rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "ALIQUOTA"));
            if (!imprimeFrete) {
                p.Imp(L, 2, cfop);
                p.Imp(L, 10, direita(Numero(r, "BASE_CALCULO")));
                p.Imp(L, 25, direita(Numero(r, "IMPOSTO_DEBITADO")));
                p.Imp(L, 39, aliq);
            } else {
                p.Imp(L, 2, cfop);
                // Base and tax are shown without the freight's part, which gets its own line
                // below. Example with one summary row: base 1000.00, tax 120.00, freight 100.00
                // and freight rate 12 print 900.00 and 108.00 here, then 100.00 and 12.00 on the
                // freight line.
                p.Imp(L, 11, direita(hostdb::decimal::sub(Numero(r, "BASE_CALCULO"), frete)));
                p.Imp(L, 24, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
                p.Imp(L, 49,
                      direita(hostdb::decimal::sub(Numero(r, "IMPOSTO_DEBITADO"), aliquota * frete / 100)));
                p.Imp(L, 66, aliq);
            }
        }
        if (imprimeFrete) {
            ++L;
            p.Imp(L, 2, QStringLiteral("Base de Cálculo do Frete: "));
            p.Imp(L, 31, direita(frete));
            p.Imp(L, 57, QStringLiteral("ICMS Frete: "));
            p.Imp(L, 66, direita(aliquota * frete / 100));
        }
    } else if (percentualBase > 0 && imprimeFrete) {
        // Only this percentage of the freight is taxed. With 20 percent, freight of 500.00 and a
        // rate of 12, the base is 100.00 and the tax 12.00.
        const double base = percentualBase * frete / 100;
        p.Imp(52, 2, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
        // The three labels are padded to the same length, so the amounts line up under each other.
        p.Imp(53, 5, QStringLiteral("VALOR DA PRESTACAO R$        ") + direita(frete));
        p.Imp(54, 5, QStringLiteral("BASE DE CALCULO    R$        ") + direita(base));
        p.Imp(55, 5, QStringLiteral("ICMS A SER RETIDO  R$        ") + direita(aliquota * base / 100));
    }

    p.Campos(Canhoto(f), n);
}

}  // namespace

// Both pointer levels are followed at once, so the caller must pass the address of a pointer to an
// existing form object.
void ImprimeNotaSaidaValdrino(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    // Read once before the run and copied into the callback, so all notes of the run open their
    // items the same way.
    const bool metodoJ = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_J");
    TLayoutNota layout;
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 166;
    layout.pagina.fonte = textprint::S12cpp;
    layout.gravacao = TGravacao::Nota;
    saida::ImprimeLayout(f, layout, [&f, metodoJ](TFormularioNota& p) { ImprimeNota(f, p, metodoJ); });
}
