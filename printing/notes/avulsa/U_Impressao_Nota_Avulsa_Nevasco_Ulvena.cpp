/*
 * Prints a note on a Nevasco plant's form from a table of positions, and holds the table of the
 * Ulvena plant. For each note the body is first planned in memory, with a line number for each
 * item and text, and a body that is too long is refused before printing starts. The header,
 * instalments, items, footer, additional data, tax lines, NCM list and optional second copy then
 * follow. The item query is walked several times, so it is rewound before each pass. Other plants
 * use the same routine by passing their own table.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Ulvena.h"

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"

using formulario::Alinhado;
using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using formulario::TAlinhamento;
using textprint::comp12;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
// The test is "greater than": a body of 20 rows is printed, one of 21 is refused.
constexpr int kLimiteCorpo = 20;

QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}

// Shared by the planner and the item columns, so the first piece and its continuations are cut
// from the same cleaned text.
QString Descricao(const data::Dataset& item) {
    return TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(item, "DESCRICAO")));
}

// The body's rows as the form counts them: item lines (a description of more than 50 characters goes on
// in up to three further lines), observation pieces and the CIF line. Planned before anything is placed.
struct Corpo {
    // Lines are absolute, so these texts can be printed after the items in any order.
    struct Linha {
        int linha, coluna;
        QString texto;
    };
    std::vector<Linha> textos;  // description continuations, observations, the CIF line
    std::vector<int> itens;     // the line of each item
    int linhas = 0;             // R
};

// Walks both queries to their end and leaves them there; the caller must go back to the first row
// before reading items again. While items are placed, L is the last line used. After them it is
// the next free line.
Corpo PlanejaCorpo(const TPlantaNevascoAvulsa& t, data::Query& n, data::Query& itens, data::Query& grupo) {
    Corpo c;
    int L = t.linhaItens;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++L;
        ++c.linhas;
        c.itens.push_back(L);
        const QString d = Descricao(itens);
        // Pieces start at 50, 100 and 150. A description of 120 characters gives two further lines
        // (50-99 and 100-119), one of exactly 50 gives none, and nothing from character 200 on is
        // taken.
        for (int inicio = 50; inicio < 200 && d.size() > inicio; inicio += 50) {
            ++L;
            ++c.linhas;
            c.textos.push_back({L, t.colunaDescricao, d.mid(inicio, 50)});
        }
    }
    // From here L points at a free line, because the pieces below are placed first and counted
    // after.
    ++L;
    // The list of columns also sets the number of pieces: two columns allow 2 x 122 characters,
    // three allow 3 x 122. A text of 130 characters with {16, 16} gives rows of 122 and 8. An
    // empty piece takes no row, so an empty observation leaves no gap.
    const auto pedacos = [&](const QString& texto, std::initializer_list<int> colunas) {
        int i = 0;
        for (int coluna : colunas) {
            const QString pedaco = texto.mid(i * 122, 122);
            ++i;
            if (pedaco.isEmpty()) continue;
            c.textos.push_back({L, coluna, pedaco});
            ++L;
            ++c.linhas;
        }
    };
    pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_CORPO")), {16, 16});
    for (grupo.First(); !grupo.Eof(); grupo.Next()) pedacos(TextoEmUmaLinha(Texto(grupo, "OBSERVACAO")), {16, 11, 11});
    // Leaves a blank row before the CIF line while there is room. With 18 rows used the CIF line
    // lands on the 20th row after the gap; with 19 used it lands on the same row without one. The
    // gap is not counted in the total.
    if (c.linhas < 19) ++L;
    const QString cif = avulsa::LinhaCif(n);
    if (!cif.isEmpty()) {
        c.textos.push_back({L, 16, cif});
        ++c.linhas;
    }
    return c;
}

// The row total is tested before the first text is placed. The item rows and the plan belong
// together: both come from the same open query, read in the same order.
void ImprimeNota(const TPlantaNevascoAvulsa& t, avulsa::TNotaAvulsa& a) {
    data::Query& n = a.nota;
    formulario::TFormularioNota& p = a.p;
    const double chave = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    auto itens = avulsa::AbreItens(a.owner, chave);
    auto grupo = avulsa::AbreObservacoesGrupoIcms(a.owner, chave);
    const Corpo corpo = PlanejaCorpo(t, n, *itens, *grupo);
    if (corpo.linhas > kLimiteCorpo) avulsa::Recusa();

    const QString numero = rtl::FormatFloat(QStringLiteral("000000"), a.numero);
    // The table decides how many times the number appears and in which style.
    for (const auto& c : t.numero) p.Imp(c.linha, c.coluna, numero, c.estilo);
    p.Campos(t.cabecalho, n);

    auto parcelas = avulsa::AbreParcelas(a.owner, chave);
    // Stops at whichever runs out first, the slots or the instalments; a note without instalments
    // leaves the boxes blank.
    for (size_t i = 0; i < t.parcelas.size() && !parcelas->Eof(); ++i, parcelas->Next()) {
        const auto& s = t.parcelas[i];
        p.Imp(s.linha, s.numero, Texto(*parcelas, "numero_titulo"));
        p.Imp(s.linha, s.vencimento, formulario::Formata(parcelas->FieldByName(QStringLiteral("data_vencimento"))->Value(),
                                                         QStringLiteral("dd/mm/yyyy")));
        p.Imp(s.linha, s.valor,
              AlinhaDireita(rtl::FormatFloat(kValor, parcelas->FieldByName(QStringLiteral("VALOR"))->AsFloat()), 10));
    }

    size_t i = 0;
    // The planner left the query at its end, hence the rewind. Position i in the plan is the i-th
    // row of the query, so rows must not be skipped or reordered here.
    for (itens->First(); !itens->Eof(); itens->Next(), ++i) {
        p.linha = corpo.itens[i];
        p.Campos(t.item, *itens);
    }
    for (const auto& l : corpo.textos) p.Imp(l.linha, l.coluna, l.texto);
    p.Campos(t.rodape, n);

    // Additional data, left column: the producer line when the company has a SIF, then the observations.
    p.linha = t.linhaDadosAdicionais;
    // The running line carries on from this block into the next. On Ulvena's form, with the
    // producer text taking two pieces on 55 and 56, the observations start on 57; without a SIF
    // they start on 55.
    if (!n.FieldByName(QStringLiteral("SIF"))->IsNull()) {
        const QString produtor = TextoEmUmaLinha(QStringLiteral("MERCADORIA PRODUZIDA POR ") + saida::ProdutorNevasco(n) +
                                                 QStringLiteral(" SIF ") + Texto(n, "SIF"));
        for (const QString& pedaco : avulsa::Pedacos(produtor, 48, 3)) p.Imp(p.linha++, 5, pedaco);
    }
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->IsNull())
        for (const QString& pedaco : avulsa::Pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_ADICIONAIS")), 48, 6))
            p.Imp(p.linha++, 5, pedaco);

    // Tax lines, right column.
    auto tributos = avulsa::AbreTributacao(a.owner, chave);
    // Goes back up, since the tax lines stand beside the additional data and not below it. The
    // loop adds one before it prints, so the table gives the line above the first tax line.
    p.linha = t.linhaTributos;
    const QString kImposto = QStringLiteral("#,###,##0.00");
    for (; !tributos->Eof(); tributos->Next()) {
        ++p.linha;
        p.Imp(p.linha, 54, AlinhaDireita(Texto(*tributos, "CODIGO_NATUREZA_OPERACAO"), 7));
        p.Imp(p.linha, 63, AlinhaDireita(rtl::FormatFloat(kImposto, tributos->FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat()), 12));
        p.Imp(p.linha, 76, AlinhaEsquerda(Texto(*tributos, "OBSERVACAO"), 22));
        p.Imp(p.linha, 95,
              AlinhaDireita(rtl::FormatFloat(kImposto, tributos->FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->AsFloat()), 12));
        p.Imp(p.linha, 111, rtl::FormatFloat(QStringLiteral("##0.00"), tributos->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat()));
    }

    // NCM list: four a line, two lines.
    auto ncm = avulsa::AbreNcm(a.owner, chave);
    static const int kColunasNcm[] = {54, 70, 86, 102};
    // Items without a classification give no entry (a lone "-").
    for (int k = 0; k < 8 && !ncm->Eof(); ncm->Next()) {
        // The skip still moves to the next row but leaves k alone, so the entries that are printed
        // stay packed without holes.
        if (Texto(*ncm, "Codigo_Classificacao").isEmpty() && Texto(*ncm, "Classificacao_Fiscal").isEmpty()) continue;
        // Slot k gives line and column: k = 5 is the second line (5 / 4 = 1) and the column at
        // index 1, which is 70.
        p.Imp(t.linhaNcm + k / 4, kColunasNcm[k % 4],
              Texto(*ncm, "Codigo_Classificacao") + QLatin1Char('-') + Texto(*ncm, "Classificacao_Fiscal"));
        ++k;
    }

    if (t.linhaSegundaVia > 0) {
        p.Campos(t.segundaVia, n);
        for (const auto& c : t.numeroSegundaVia) p.Imp(c.linha, c.coluna, numero, c.estilo);
        p.linha = t.linhaSegundaVia;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            ++p.linha;
            p.Campos(t.itemSegundaVia, *itens);
        }
    }
}

// An item column whose text is computed and not read from one column: the first 50 characters. The
// planner places whatever follows them in the main item list.
Campo DescricaoItem(int coluna) {
    Campo c = Corrente(coluna, QString());
    c.valor = [](const data::Dataset& d) { return Descricao(d).left(50); };
    return c;
}

// Built on first use and kept until the program ends, which the callback that refers to it relies
// on.
const TPlantaNevascoAvulsa& Ulvena() {
    static const TPlantaNevascoAvulsa t = [] {
        TPlantaNevascoAvulsa u;
        u.nome = QStringLiteral("ImprimeNotaAvulsaNevascoUlvena");
        u.numero = {{3, 120, comp12}};
        u.cabecalho = {
            Literal(3, 87, QStringLiteral("XX")),
            Fixo(8, 5, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
            Calculado(8, 48, [](const data::Dataset& d) { return avulsa::Cfop(Texto(d, "CODIGO_NATUREZA_OPERACAO")); }),
            Fixo(11, 5, QStringLiteral("NOME_CLIENTE")),
            Calculado(11, 92, [](const data::Dataset& d) { return avulsa::DocumentoCliente(d); }),
            Fixo(11, 123, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
            Fixo(13, 5, QStringLiteral("ENDERECO_CLIENTE")),
            Fixo(13, 81, QStringLiteral("BAIRRO_CLIENTE")),
            Fixo(13, 104, QStringLiteral("CEP_CLIENTE")),
            Fixo(13, 123, QStringLiteral("DATA_SAIDA"), QStringLiteral("dd/mm/yyyy")),
            Fixo(15, 5, QStringLiteral("CIDADE_CLIENTE")),
            Fixo(15, 61, QStringLiteral("FONE_CLIENTE")),
            Fixo(15, 83, QStringLiteral("UF_CLIENTE")),
            Calculado(15, 92,
                      [](const data::Dataset& d) {
                          return Texto(d, "TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO")
                                                                               : Texto(d, "INSCRICAO_ESTADUAL_CLIENTE");
                      }),
            Fixo(15, 123, QStringLiteral("HORA_SAIDA")),
        };
        u.parcelas = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}};
        // The first item prints on 22, and a full body of 20 rows ends on 41, above the totals on
        // 43.
        u.linhaItens = 21;
        u.item = {
            Corrente(6, QStringLiteral("CODIGO_PRODUTO"), QString(), 0, 7),
            DescricaoItem(16),
            Corrente(68, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
            Corrente(78, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
            Corrente(82, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
            Corrente(91, QStringLiteral("PESO"), QStringLiteral("#####.00"), 0, 6),
            Corrente(104, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,###,##0.0000"), 0, 12),
            Corrente(122, QStringLiteral("VALOR_TOTAL"), kValor, 0, 10),
            Corrente(134, QStringLiteral("ICMS"), QStringLiteral("#0.0")),
        };
        // The substitution value is read under the struct's default column name, since this table
        // sets no other.
        u.rodape = {
            Fixo(43, 21, QStringLiteral("BASE_ICMS"), kValor),
            Fixo(43, 46, QStringLiteral("IMPOSTO_ICMS"), kValor),
            Fixo(43, 75, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), kValor),
            Fixo(43, 101, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), kValor),
            Fixo(43, 126, QStringLiteral("TOTAL_PRODUTOS"), kValor),
            Calculado(45, 21, [](const data::Dataset& d) { return avulsa::FreteCaixa(d); }),
            Literal(45, 46, QStringLiteral("0,00")),
            Fixo(45, 75, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
            Fixo(45, 101, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
            Fixo(45, 126, QStringLiteral("VALOR_TOTAL"), kValor),
            Fixo(48, 5, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
            Fixo(48, 89, QStringLiteral("TIPO_FRETE")),
            Fixo(48, 92, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
            Fixo(48, 120, QStringLiteral("CGC_TRANSPORTADORA")),
            Fixo(50, 5, QStringLiteral("ENDERECO_TRANSPORTADORA")),
            Fixo(50, 74, QStringLiteral("CIDADE_TRANSPORTADORA")),
            Fixo(50, 102, QStringLiteral("UF_TRANSPORTADORA")),
            Fixo(50, 120, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
            Fixo(52, 11, QStringLiteral("QUANTIDADE_VOLUMES")),
            Fixo(52, 32, QStringLiteral("ESPECIE_VOLUMES")),
            Fixo(52, 100, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.00")),
            Fixo(52, 120, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.00")),
            Fixo(66, 20, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
            Calculado(66, 36, [](const data::Dataset& d) { return QStringLiteral("Cliente: ") + Texto(d, "NOME_CLIENTE").left(52); }),
            Calculado(66, 90,
                      [](const data::Dataset& d) {
                          return QStringLiteral("Valor Total: ") +
                                 rtl::FormatFloat(kValor, d.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
                      }),
        };
        u.numero.push_back({66, 118, comp12});
        // The two blocks start level despite the different values: the left one prints on its line
        // at once, the tax loop moves down first, so both begin on 55.
        u.linhaDadosAdicionais = 55;
        u.linhaTributos = 54;
        u.linhaNcm = 62;
        // The copy's own header stands on 70 and its items begin on 72, one below this value.
        u.linhaSegundaVia = 71;
        u.segundaVia = {
            Fixo(70, 11, QStringLiteral("NOME_CLIENTE"), QString(), 52),
            Fixo(70, 114, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
        };
        u.numeroSegundaVia = {{70, 75, {}}};
        u.itemSegundaVia = {
            Corrente(9, QStringLiteral("CODIGO_PRODUTO"), QString(), 0, 7),
            DescricaoItem(17),
            Corrente(101, QStringLiteral("PESO"), QStringLiteral("#####.00"), 0, 6),
            Corrente(108, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,###,##0.0000"), 0, 12),
            Corrente(122, QStringLiteral("VALOR_TOTAL"), kValor, 0, 10),
        };
        return u;
    }();
    return t;
}

}  // namespace

// Sets up the page for the whole run and leaves the selection of notes and the loop over them to
// ImprimeNotasAvulsas. The callback keeps a reference to the plant's table, so the table must
// outlive the run.
void ImprimeNotaAvulsaNevasco(ui::Component* owner, textprint::TRDprint* rd, const TPlantaNevascoAvulsa& planta) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = planta.nome;
    layout.pagina.linhas = 96;
    layout.pagina.colunas = 150;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.setup = true;
    // The query names the substitution value as the plant's footer expects to read it.
    layout.consulta.nomeSubstituicao = planta.colunaSubstituicao;
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [&planta](avulsa::TNotaAvulsa& n) { ImprimeNota(planta, n); });
}

void ImprimeNotaAvulsaNevascoUlvena(ui::Component* owner, textprint::TRDprint* rd) {
    ImprimeNotaAvulsaNevasco(owner, rd, Ulvena());
}
