/*
 * Prints the Lorvane stand-alone invoice on a fixed-position sheet of 68 rows by 137 columns,
 * splitting long notes over several sheets. ImprimeNotaAvulsaLorvane passes the static form
 * description to ImprimeFamiliaLorvane, which fills a layout with the page, the number adjustment
 * and the notes' query, and gives the shared driver a callback that builds one Impressao per note.
 * Impressao first turns the items and observations into rows carrying their own print closures,
 * then has them planned into sheets, and only then places text. The header and foot go on each
 * sheet, while the real totals go on the last one and asterisks fill those boxes on the others.
 * Column names in the field tables must match the aliases of SqlNotasLorvane for the header and
 * totals, and of AbreItensLorvane for the items.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Lorvane.h"

#include <tuple>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"

using formulario::Alinhado;
using formulario::Calculado;
using formulario::Campo;
using formulario::Fixo;
using formulario::Literal;
using formulario::TAlinhamento;

namespace avulsa {
namespace {

// Shared mask for amounts, with thousands separators and two fixed decimals; the totals, the item
// total and the amount brought forward use it.
const QString kValor = QStringLiteral("###,###,##0.00");

// The dataset's current row is read, so the caller must have positioned it first.
QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
double Numero(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}

}  // namespace

// Builds a plain column field and wraps it with right alignment in `largura` characters, so
// `coluna` is the left edge of the box and not where the digits end.
Campo DireitaLorvane(int linha, int coluna, const char* origem, const QString& mascara, int largura) {
    return Alinhado(Fixo(linha, coluna, QLatin1String(origem), mascara), TAlinhamento::AlinhaDireita,
                    largura);
}

// The row is fixed at 0 because an item's row is known only when the sheets are planned. `origem`
// is captured as a bare pointer and read at each evaluation, so it must outlive the field, as a
// string literal does; the width and the mask are copied.
Campo TaxaLorvane(int coluna, const char* origem, int largura, const QString& semTaxa) {
    return Calculado(0, coluna, [origem, largura, semTaxa](const data::Dataset& d) {
        // A null rate and a rate of zero are different cases: null formats 0 with the caller's
        // `semTaxa` mask, while a stored 0 goes through the same "0%" mask as other rates.
        const data::Field* f = d.FieldByName(QLatin1String(origem));
        return AlinhaDireita(
            f->IsNull() ? rtl::FormatFloat(semTaxa, 0) : rtl::FormatFloat(QStringLiteral("0%"), f->AsFloat()),
            largura);
    });
}

namespace {
// Short local name for the table entries below; it adds nothing to the outer function.
Campo Direita(int linha, int coluna, const char* origem, const QString& mascara, int largura) {
    return DireitaLorvane(linha, coluna, origem, mascara, largura);
}
Campo Taxa(int coluna, const char* origem, int largura, const QString& semTaxa) {
    return TaxaLorvane(coluna, origem, largura, semTaxa);
}

// Built on first use and kept for the whole run, which matters because the reference is held by
// Impressao and by the print callback.
const TFormaLorvane& Lorvane() {
    // The `false` leaves the two IPI columns out of the item query. All the item fields carry row
    // 0, since Corpo takes just their column, text and style. The description is not in the table:
    // Corpo places it at column 33 itself, because it may need more rows. The rate box starts at
    // column 133 and is 5 wide, so it ends on 137, the page's last column.
    static const TFormaLorvane f{QStringLiteral("ImprimeNotaAvulsaLorvane"),
                                 false,
                                 {
                                     Direita(0, 24, "CODIGO_PRODUTO", QString(), 7),
                                     Fixo(0, 89, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
                                     Fixo(0, 93, QStringLiteral("CODIGO_UNIDADE_MEDIDA")),
                                     Direita(0, 95, "QUANTIDADE", QStringLiteral(",0.00"), 10),
                                     Direita(0, 105, "VALOR_UNITARIO", QStringLiteral("#,##0.00####"), 12),
                                     Direita(0, 120, "VALOR_TOTAL_PRODUTO", kValor, 11),
                                     Taxa(133, "ALIQUOTA_ICMS", 5, QStringLiteral("###%")),
                                 }};
    return f;
}

// Each page's header; `continuacao`: the postcode as 99999-999.
std::vector<Campo> Cabecalho(bool continuacao) {
    // DATA_SAIDA is split by position: its first 10 characters go on row 13 and what follows on
    // row 15, both at column 126. This relies on the date text being ten characters long; when the
    // text has nothing after the date, the row 15 field is empty.
    std::vector<Campo> t = {
        Literal(3, 104, QStringLiteral("X")),
        Fixo(8, 24, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 25),
        Fixo(8, 50, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Calculado(11, 24,
                  [](const data::Dataset& d) {
                      // Customer 120 named ABC prints as "120- ABC".
                      return Texto(d, "CODIGO_CLIENTE") + QStringLiteral("- ") +
                             Texto(d, "RAZAO_SOCIAL_CLIENTE");
                  }),
        Fixo(11, 101, QStringLiteral("CGC_CLIENTE")),
        Calculado(11, 126, [](const data::Dataset& d) { return Texto(d, "DATA_EMISSAO"); }),
        Fixo(13, 24, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(13, 81, QStringLiteral("BAIRRO_CLIENTE")),
        Calculado(13, 126, [](const data::Dataset& d) { return Texto(d, "DATA_SAIDA").mid(0, 10); }),
        Fixo(15, 24, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(15, 75, QStringLiteral("FONE_CLIENTE")),
        Fixo(15, 92, QStringLiteral("UF_CLIENTE")),
        Fixo(15, 102, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
        Calculado(15, 126, [](const data::Dataset& d) { return Texto(d, "DATA_SAIDA").mid(10, 20); }),
    };
    // Exactly one postcode field is added, at the same position in both cases; the first sheet
    // prints the column as stored.
    if (continuacao)
        t.push_back(Calculado(13, 109, [](const data::Dataset& d) {
            // Cuts by position, so the column is expected to hold eight digits without a dash:
            // 12345678 becomes 12345-678.
            const QString cep = Texto(d, "CEP_CLIENTE");
            return cep.mid(0, 5) + QLatin1Char('-') + cep.mid(5, 3);
        }));
    else
        t.push_back(Fixo(13, 109, QStringLiteral("CEP_CLIENTE")));
    return t;
}

// The totals, carrier and volume boxes, which Nota prints once, after the last body row. The list
// is built once and shared by all notes, as it holds column names and no values.
const std::vector<Campo>& Rodape() {
    // The 0,00 at row 43, column 52 is fixed text and reads no column.
    static const std::vector<Campo> t = {
        Direita(41, 24, "BASE_ICMS", kValor, 15),
        Direita(41, 41, "IMPOSTO_ICMS", kValor, 15),
        Direita(41, 72, "BASE_ICMS_SUBSTITUICAO", kValor, 15),
        Direita(41, 102, "IMPOSTO_ICMS_SUBSTITUICAO", kValor, 15),
        Direita(41, 105, "TOTAL_PRODUTOS", kValor, 21),
        Direita(43, 24, "FRETE", kValor, 15),
        Literal(43, 52, QStringLiteral("0,00")),
        Direita(43, 94, "VALOR_IPI", kValor, 12),
        Direita(43, 105, "VALOR_TOTAL", kValor, 21),
        Fixo(46, 24, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(46, 91, QStringLiteral("TIPO_FRETE")),
        Fixo(46, 95, QStringLiteral("PLACA_VEICULO")),
        Fixo(46, 109, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(46, 114, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(48, 24, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(48, 81, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(48, 114, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(50, 30, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(50, 46, QStringLiteral("ESPECIE_VOLUMES")),
        Direita(50, 102, "PESO_BRUTO", QStringLiteral("#,##0.000"), 9),
        Direita(50, 119, "PESO_LIQUIDO", QStringLiteral("#,##0.000"), 9),
    };
    return t;
}

// Fillers for the boxes of Rodape on a sheet that is followed by another, so that nobody takes it
// for the sheet with the totals. A box added to Rodape or moved there needs its match here.
const std::vector<Campo>& Asteriscos() {
    static const std::vector<Campo> t = [] {
        std::vector<Campo> r;
        // Each entry is row, column and number of asterisks: {46, 95, 3} prints *** at row 46,
        // column 95.
        const std::tuple<int, int, int> casas[] = {
            {41, 24, 6},  {41, 52, 6},  {41, 72, 6},  {41, 94, 6}, {41, 115, 6}, {43, 24, 6},  {43, 52, 6},
            {43, 94, 6},  {43, 115, 6}, {46, 24, 16}, {46, 95, 3}, {46, 114, 8}, {48, 24, 16}, {48, 81, 7},
            {48, 114, 9}, {50, 30, 3},  {50, 46, 5},  {50, 83, 7}, {50, 102, 7}, {50, 119, 7}};
        for (const auto& [l, c, n] : casas) r.push_back(Literal(l, c, QString(n, QLatin1Char('*'))));
        return r;
    }();
    return t;
}

// Prints a single note and is built anew for each one. Its members are references, so the form
// description, the note and the note's printer must all outlive it.
class Impressao {
  public:
    Impressao(const TFormaLorvane& forma, TNotaAvulsa& a) : f_(forma), a_(a), p_(a.p) {}
    void Nota();

  private:
    // The number's decimal text, its last six digits when longer; a note without any number 000000.
    QString TextoNumero() const {
        // Both conditions are needed: a zero number with a filled NOTA_SAIDA column falls through
        // and prints as 0.
        if (a_.numero == 0 && a_.nota.FieldByName(QStringLiteral("NOTA_SAIDA"))->IsNull())
            return QStringLiteral("000000");
        // 1234567 prints as 234567, and 123 stays 123 without leading zeros.
        const QString s = rtl::FormatFloat(QStringLiteral("0"), a_.numero);
        return s.size() > 6 ? s.right(6) : s;
    }
    // The member hides the free function of the same name, hence the `avulsa::` in the call. The
    // number is printed apart from the field table because it comes from the note object, through
    // TextoNumero, and not from a column.
    void Cabecalho(bool continuacao) {
        p_.Imp(3, 130, TextoNumero());
        p_.Campos(avulsa::Cabecalho(continuacao), a_.nota);
    }
    // What every sheet prints below the body: the brand box, the tax post and the number.
    void Pe() {
        // Called both when a sheet is closed for another and at the end of Nota, so each sheet
        // gets it once. The number here repeats the header's through the same TextoNumero, which
        // keeps the two alike.
        p_.Imp(50, 64, QStringLiteral("DIVERSAS"));
        p_.Imp(53, 78,
               QStringLiteral("CODIGO DO POSTO FISCAL: ") +
                   LeConfiguracaoInstalacao("CORVANA_LORVANE_CODIGOPOSTOFISCAL", QStringLiteral("Lorvane"),
                                            QStringLiteral("CodigoPostoFiscal")));
        p_.Imp(64, 124, TextoNumero());
    }
    void Fatura();
    std::vector<formulario::LinhaContinua> Corpo();

    const TFormaLorvane& f_;
    TNotaAvulsa& a_;
    formulario::TFormularioNota& p_;
};

// One item cell already turned into text. Corpo moves the query on and destroys it before anything
// is printed, so the print closures must hold texts and not fields.
struct Colocado {
    int coluna;
    QString texto;
    textprint::TFonte estilo;
};

// The item query: the items, then the ICMS-group observations of the note (the destination compared as text).
std::unique_ptr<data::Query> AbreItensLorvane(bool ipi, double nota) {
    // Both halves of the union must keep the same columns in the same order, so `ipi` adds two
    // columns to the first half and two zeros to the second. The second half returns 0 as the item
    // id, which is how Corpo tells an observation from an item. Its other columns are constants,
    // so DISTINCT leaves one row per different text, however many items share it. `DESTINO ||
    // NULL` leaves the value unchanged but makes it text, and the RTRIM test drops observations
    // that are blank.
    auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Item_Nota"));
    q->SQL().SetText(
        QStringLiteral(" SELECT NULL OBSERVACAO, \n"
                       "        I.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO, \n"
                       "        I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, "
                       "I.VALOR_UNITARIO, \n"
                       "        I.DESCRICAO NOME_PRODUTO, \n"
                       "        I.ICMS ALIQUOTA_ICMS, \n") +
        (ipi ? QStringLiteral("        I.IPI ALIQUOTA_IPI, \n        I.IPI_VALOR VALOR_IPI, \n")
             : QString()) +
        QStringLiteral(
            "        I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, \n"
            "        I.CODIGO_PRODUTO \n"
            "   FROM VELDA_MAT.ITEM_NOTA_SERVICO I \n"
            "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota \n"
            " UNION ALL \n"
            " SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO, 0, NULL, NULL, 0, 0, NULL, NULL, \n") +
        (ipi ? QStringLiteral("        0, 0, \n") : QString()) +
        QStringLiteral(
            "        0, NULL \n"
            "   FROM VELDA_MAT.ITEM_NOTA_SERVICO ITEM, VELDA_VEN.PRODUTO PRODUTO, VELDA_VEN.GRUPO_ICMS "
            "GRUPO_ICMS, \n"
            "        VELDA_VEN.ITEM_GRUPO_ICMS ITEM_GRUPO_ICMS, VELDA_MAT.NOTA_SAIDA NOTA_SAIDA, \n"
            "        VELDA_FIN.CLIENTE CLIENTE, VELDA_MAT.ESTADO ESTADO \n"
            "  WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota \n"
            "    AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA \n"
            "    AND PRODUTO.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO \n"
            "    AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
            "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS \n"
            "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO \n"
            "    AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
            "    AND ESTADO.UF = CLIENTE.UF \n"
            "    AND ITEM_GRUPO_ICMS.DESTINO || NULL             = ESTADO.CODIGO_REGIAO_UF \n"
            "    AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA = ITEM.CODIGO_SITUACAO_TRIBUTARIA \n"
            "    AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL "));
    q->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(nota);
    q->Open();
    // The open query passes to the caller, which closes it by letting the pointer go.
    return q;
}

// Every row the note takes, planned before anything is placed: an item its row and each further
// 40-character piece of its description (200 at most), an observation a blank row and one or two rows.
std::vector<formulario::LinhaContinua> Impressao::Corpo() {
    // Entries keep the order of the query, and each one carries its row count, its amount and the
    // closure that prints it from the row it is given.
    std::vector<formulario::LinhaContinua> corpo;
    auto itens = AbreItensLorvane(f_.ipi, Numero(a_.nota, "SEQUENCIAL_NOTA_SAIDA"));
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const data::Field* id = itens->FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"));
        // A null or zero id marks an observation row.
        if (!id->IsNull() && id->AsFloat() != 0) {
            std::vector<Colocado> linha;
            for (const Campo& c : f_.item) {
                // The text is worked out while the query stands on this item; empty cells are
                // dropped so that nothing is placed for them.
                const QString s = p_.Conteudo(c, *itens);
                if (!s.isEmpty()) linha.push_back({c.coluna, s, c.estilo});
            }
            // Cleaning and joining into one line come before the cut, so the 200 characters are
            // counted on the text that will print.
            const QString descricao =
                TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(*itens, "NOME_PRODUTO"))).left(200);
            if (!descricao.isEmpty()) linha.push_back({33, descricao.left(40), {}});
            // The item's total goes with its first row only; the further description rows carry 0,
            // so the amount taken to the next sheet counts each item once. `linha` is captured by
            // value because the closure runs after this loop has ended.
            corpo.push_back(
                {1, 1, Numero(*itens, "VALOR_TOTAL_PRODUTO"), [linha](formulario::TFormularioNota& p, int l) {
                     for (const Colocado& c : linha) p.Imp(l, c.coluna, c.texto, c.estilo);
                 }});
            // A description of 95 characters takes three rows: 40 here above, 40 for k = 1, and
            // the last 15 for k = 2, since 95 > 80 but not > 120. Four further rows at most match
            // the cut at 200. Each piece is an entry of its own, whereas an observation is one
            // entry of two or three rows.
            for (int k = 1; k <= 4 && descricao.size() > 40 * k; ++k) {
                const QString pedaco = descricao.mid(40 * k, 40);
                corpo.push_back(
                    {1, 1, 0, [pedaco](formulario::TFormularioNota& p, int l) { p.Imp(l, 33, pedaco); }});
            }
            continue;
        }
        const QString obs = Texto(*itens, "OBSERVACAO");
        if (obs.isEmpty()) continue;
        // The count includes the blank row that separates the observation from what is above. With
        // 130 characters it is 3: a blank row, 55 characters, then the other 75. With 55 or fewer
        // it is 2. The second text row takes up to 100, so at most 155 characters print.
        const int linhas = obs.size() > 55 ? 3 : 2;
        corpo.push_back({linhas, linhas, 0, [obs](formulario::TFormularioNota& p, int l) {
                             p.Imp(l + 1, 24, obs.left(55), textprint::comp17);
                             if (obs.size() > 55) p.Imp(l + 2, 24, obs.mid(55, 100), textprint::comp17);
                         }});
    }
    return corpo;
}

// Row 16: the first title in due-date order, after the note's full number.
void Impressao::Fatura() {
    // Called only for the first sheet, so later sheets carry no title line.
    data::Query q(&Data_Base(), QStringLiteral("Q_Fatura"));
    q.SQL().SetText(
        QStringLiteral(" SELECT  T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  "
                       "T.VALOR,   R.SEQUENCIAL_NOTA_SAIDA\n"
                       "   FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_FIN.TITULO_RECEBER T\n"
                       "  WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
                       "    AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                       " ORDER BY T.DATA_VENCIMENTO  "));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetAsFloat(Numero(a_.nota, "SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    // A note without titles leaves row 16 blank.
    if (q.Eof()) return;
    const QString titulo = Texto(q, "NUMERO_TITULO");
    // Only what follows the first dash of the title is kept, because the note's number is put
    // before it: note 1001234 with title 1234-2 gives "Titulo : 1001234-2". A title without a dash
    // is used whole. The value is written without the amount mask.
    const int traco = titulo.indexOf(QLatin1Char('-'));
    p_.Imp(16, 45,
           QStringLiteral("Titulo : ") + rtl::FormatFloat(QStringLiteral("0"), a_.numero) + QLatin1Char('-') +
               (traco < 0 ? titulo : titulo.mid(traco + 1)) + QStringLiteral("  VENC : ") +
               Texto(q, "DATA_VENCIMENTO") + QStringLiteral(" Valor : ") +
               rtl::FloatToStr(Numero(q, "VALOR")));
}

void Impressao::Nota() {
    // The same dataset feeds the header, the observations and the totals.
    data::Query& n = a_.nota;
    // The whole body is read before the first character is placed, because the plan needs all the
    // row counts and amounts.
    const std::vector<formulario::LinhaContinua> corpo = Corpo();
    // 14 rows on 19-32; a later sheet brings the amount forward on 18 and holds 13 on 19-31.
    const formulario::RegraContinua regra{14, 13, 19, 19, 32, 0, 0, 1, true};
    // The plan holds the split into sheets and refers to the entries of `corpo`, so the same list
    // must be passed again when printing.
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, regra);

    // The first sheet's header and title are printed here; the header of later sheets comes from
    // `abre` below.
    Cabecalho(false);
    Fatura();
    formulario::FolhasContinuas folhas;
    // Closes a sheet that has a successor. The carried amount goes two rows under the last body
    // row, for instance row 33 when that is 31, which keeps it above the boxes starting on row 41.
    // The asterisks stand in for Rodape, and the foot is printed here because the one at the end
    // of Nota reaches the last sheet only.
    folhas.fecha = [this](int, int, double transportado, int ultima) {
        p_.Imp(ultima + 2, 32,
               QStringLiteral("A TRANSPORTAR....    ") +
                   rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
        p_.Campos(Asteriscos(), a_.nota);
        Pe();
    };
    // Starts a later sheet, with the dashed postcode. Row 18 is left blank when nothing has been
    // carried, as when the earlier rows had no amount.
    folhas.abre = [this](int, int, double transportado) {
        Cabecalho(true);
        if (transportado > 0)
            p_.Imp(18, 32, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);

    // Printed after the body, so these observations appear on the last sheet only. The limit of
    // four pieces takes rows 35 to 38 and stays clear of the totals on row 41.
    int linha = 35;
    for (const QString& pedaco : Pedacos(TextoEmUmaLinha(Texto(n, "OBSERVACOES_CORPO")), 80, 4))
        p_.Imp(linha++, 33, pedaco);
    // The last sheet is still current here, so the real totals land on it.
    p_.Campos(Rodape(), n);
    Pe();
}

}  // namespace

// Takes the form description as a parameter so that other forms with the same sheet can supply
// their own name, item columns and IPI choice. `forma` is captured by reference in the print
// callback and must stay alive until the notes are printed.
void ImprimeFamiliaLorvane(ui::Component* owner, textprint::TRDprint* rd, const TFormaLorvane& forma) {
    TLayoutAvulsa layout;
    layout.nome = forma.nome;
    // The positions in the field tables are counted on this grid, so the page size, line pitch and
    // font must change together with them. The lowest row used is 64.
    layout.pagina.linhas = 68;
    layout.pagina.colunas = 137;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S17cpp;
    layout.setup = false;
    layout.numeracao = TNumeracaoAvulsa::Alocada;
    layout.controlaNuloNumera = false;
    layout.blocoAntecipado = true;
    layout.gravaUF = true;
    layout.gravaGuardada = false;
    // A number whose last six digits read 000000 would print as 000000 in the form's box.
    layout.ajustaNumero = [](double numero) {
        // Number 1000000 becomes 1000001, while 1000001 and 2345678 are left alone. Numbers of six
        // digits or fewer are never changed, so 0 stays 0. The test looks at the same six digits
        // that TextoNumero prints.
        const QString digitos = rtl::FormatFloat(QStringLiteral("0"), numero);
        return digitos.size() > 6 && digitos.right(6).toInt() == 0 ? numero + 1 : numero;
    };
    // This query has a :propriedade parameter, so it must go together with the `parametrosNotas`
    // callback below.
    layout.sqlNotas = SqlNotasLorvane;
    // The property chosen on the stand-alone screen, the same for every note of the call.
    const double propriedade = F_Nota_Avulsa ? F_Nota_Avulsa->id_propriedade : 0;
    // Without the stand-alone screen the id is 0. Unless a property has that id, the left join
    // then finds none and the customer's own address prints. The value is copied into the
    // callback, so it does not follow later changes on the screen.
    layout.parametrosNotas = [propriedade](data::Query& q) {
        q.ParamByName(QStringLiteral("propriedade"))->SetAsFloat(propriedade);
    };
    // A fresh Impressao for each note means that no state passes from one note to the next.
    ImprimeNotasAvulsas(owner, rd, layout, [&forma](TNotaAvulsa& a) { Impressao(forma, a).Nota(); });
}

QString SqlNotasLorvane() {
    // With a property found, its address, district, city, registration, postcode and state replace
    // the customer's, and a missing district, city or state prints as a dot. The CNPJ alone falls
    // back to the customer's. Customer state 'EX' blanks the customer's registration, postcode,
    // state, CGC and phone; CGC and phone stay blank even with a property. The notes come from
    // VELDA.CLAUSULA_IN under key 0, which must be filled beforehand. Customer and category are
    // inner joins, so a note lacking either is not returned, while a missing carrier or customer
    // type does not drop it.
    return QStringLiteral(
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,\n"
        "       NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO,\n"
        "       NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES, "
        "NOTA_SAIDA.DESCONTO,\n"
        "       NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACOES_CORPO,\n"
        "       NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES, "
        "NOTA_SAIDA.ESPECIE_VOLUMES,\n"
        "       NOTA_SAIDA.MARCA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,\n"
        "       NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.PLACA_VEICULO, NOTA_SAIDA.VALOR_IPI,\n"
        "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
        "       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.TIPO_PESSOA,\n"
        "       NVL2(P.ID_PROPRIEDADE_RURAL, P.ENDERECO, CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) "
        "ENDERECO_CLIENTE,\n"
        "       NVL2(P.ID_PROPRIEDADE_RURAL, NVL(P.BAIRRO,'.'), CLIENTE.BAIRRO) BAIRRO_CLIENTE,\n"
        "       NVL2(P.ID_PROPRIEDADE_RURAL, NVL(P.CIDADE,'.'), CLIENTE.CIDADE) CIDADE_CLIENTE,\n"
        "       NVL2(P.ID_PROPRIEDADE_RURAL, NVL(P.INSCRICAO_ESTADUAL,P.INSCRICAO_PRODUTOR),\n"
        "            DECODE(CLIENTE.UF, 'EX', '', CLIENTE.INSCRICAO_ESTADUAL)) INSCRICAO_ESTADUAL_CLIENTE,\n"
        "       NVL2(P.ID_PROPRIEDADE_RURAL, P.CEP, DECODE(CLIENTE.UF, 'EX', '', CLIENTE.CEP)) CEP_CLIENTE,\n"
        "       NVL2(P.ID_PROPRIEDADE_RURAL, NVL(P.UF,'.'), DECODE(CLIENTE.UF, 'EX', '', CLIENTE.UF)) "
        "UF_CLIENTE,\n"
        "       DECODE(CLIENTE.UF, 'EX', '', NVL(P.CNPJ, CLIENTE.CGC)) CGC_CLIENTE,\n"
        "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.FONE) FONE_CLIENTE,\n"
        "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n"
        "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,\n"
        "       DECODE(NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA, NULL, '', TRANSPORTADORA.RAZAO_SOCIAL) "
        "RAZAO_SOCIAL_TRANSPORTADORA,\n"
        "       TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
        "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,\n"
        "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
        "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL "
        "INSCRICAO_ESTADUAL_TRANSP,\n"
        "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,\n"
        "       VELDA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
        "       VELDA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
        "       VELDA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
        "       VELDA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
        "       VELDA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
        "       VELDA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) "
        "IMPOSTO_ICMS_SUBSTITUICAO,\n"
        "       VELDA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
        "  JOIN VELDA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_VEN.TRANSPORTADORA TRANSPORTADORA\n"
        "         ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
        "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO\n"
        "    ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN VELDA_FIN.TIPO_CLIENTE TIPO_CLIENTE\n"
        "         ON TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
        // The screen's property, bound: its texts print as typed.
        "  LEFT JOIN VELDA_COOP.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = :propriedade\n"
        " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        " ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
}

}  // namespace avulsa

// Entry point for this form; the description it passes is static, which meets the lifetime that
// the print callback needs.
void ImprimeNotaAvulsaLorvane(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::ImprimeFamiliaLorvane(owner, rd, avulsa::Lorvane());
}
