/*
 * Prints the outgoing note on two related 66-row forms, one for the main plant and one for the
 * northern plant. Tolmar and TolmarNorte each build a Forma once, holding the rows, styles,
 * switches and field tables where the two differ, and Imprime passes it to ImprimeNota for each
 * note through saida::ImprimeLayout. ImprimeNota works from the header down to the stub. Its item
 * loop has to come early, because the number of items places the body observation and the last
 * item supplies the freight type and the quantity used in the lower blocks.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTolmar.h"

#include <algorithm>
#include <memory>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/CommonDialogs.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using formulario::Se;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}

// Starts from a Literal to get the position and style, then replaces its value with a function
// evaluated against the dataset when the field is printed.
Campo Calculado(int linha, int coluna, std::function<QString(const data::Dataset&)> valor,
                textprint::TFonte estilo = {}) {
    Campo c = Literal(linha, coluna, QString(), estilo);
    c.valor = std::move(valor);
    return c;
}
// Tests for null only: a field holding an empty but non-null text counts as filled.
bool Preenchido(const data::Dataset& d, const char* nome) {
    return !d.FieldByName(QLatin1String(nome))->IsNull();
}

// What the two forms place differently.
struct Forma {
    formulario::TComponente impressora;
    int colunas;
    bool dialogoImpressora;  // PrintDialog1 (main plant) or the printer set-up (northern plant)
    bool numeroSemZeros;     // the main plant skips numbers ending in 000000 and prints the last six digits
    int linhaNumero;         // rows of "XX" and the number
    textprint::TFonte estilo;       // header, totals, carrier and volumes
    textprint::TFonte estiloItens;
    // The row of the first item itself; the loop in ImprimeNota prints first and advances
    // afterwards.
    int primeiraLinhaItens;
    // Tied to the rows around it: 18 items from row 19 end on row 36, just above a body
    // observation pushed to 35 + 2 = 37. On the northern form 13 items from row 23 end on 35,
    // above 34 + 2 = 36.
    int limiteItens;
    int linhaCorpo;          // body observation with fewer than 10 item rows; +1 with 10 to 12, +2 above
    // linhaLegais also positions the totals: ImprimeNota subtracts 12 from it, and the result must
    // equal the base given to Rodape, or the freight, volume kind and net weight leave their
    // blocks.
    int linhaLegais, ultimaLinhaLegais;
    int linhaOrigem;
    textprint::TFonte estiloOrigem;
    int linhaCanhoto;
    textprint::TFonte estiloCanhoto;
    bool vencimentos;        // the due dates of a collection-billed order (northern plant)
    // Empty after the positional initialisation; Tolmar and TolmarNorte fill them before the
    // record is first used.
    std::vector<Campo> cabecalho, item, rodape;
};

using textprint::comp12;
using textprint::comp17;
using textprint::normal;

QString Documento(const data::Dataset& n) {
    return formulario::MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE"));
}

// Holds the fields that come straight from the note. The freight on base + 2, and the volume kind
// and net weight on base + 9, depend on other queries or on the items, so ImprimeNota places them
// itself.
std::vector<Campo> Rodape(int base, int colunaFreteTipo, bool mascaraTransportadora, int corteCidade,
                          int colunaUfTransp, textprint::TFonte e) {
    // base: the row of the ICMS totals (41 or 40); the other blocks follow it.
    std::vector<Campo> r = {
        Se(Fixo(base - 2, 40, QStringLiteral("OBSERVACOES")), [](const data::Dataset& d) { return Preenchido(d, "OBSERVACOES"); }),
        Fixo(base, 8, QStringLiteral("BASE_ICMS"), kValor, 0, 0, e),
        Fixo(base, 24, QStringLiteral("IMPOSTO_ICMS"), kValor, 0, 0, e),
        Literal(base, 50, QStringLiteral("0,00"), e),
        Literal(base, 70, QStringLiteral("0,00"), e),
        Fixo(base, 82, QStringLiteral("TOTAL_PRODUTOS"), kValor, 0, 0, e),
        Literal(base + 2, 24, QStringLiteral("0,00"), e),
        Fixo(base + 2, 50, QStringLiteral("DESPESAS_ACESSORIAS"), kValor, 0, 0, e),
        Fixo(base + 2, 70, QStringLiteral("VALOR_TOTAL_IPI"), kValor, 0, 0, e),
        Fixo(base + 2, 82, QStringLiteral("VALOR_TOTAL"), kValor, 0, 0, e),
        Fixo(base + 5, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), QString(), 0, 0, e),
        Fixo(base + 5, colunaFreteTipo, QStringLiteral("TIPO_FRETE"), QString(), 0, 0, e),
        Fixo(base + 5, 59, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, e),
        Calculado(base + 5, 75,
                  [mascaraTransportadora](const data::Dataset& d) {
                      // The mask needs the flag and exactly 14 characters; a value of another
                      // length, or any value on the northern form, prints as stored.
                      const QString cgc = Coluna(d, "CGC_TRANSPORTADORA");
                      return mascaraTransportadora && cgc.size() == 14 ? formulario::MascaraDocumento("J", cgc) : cgc;
                  },
                  e),
        Fixo(base + 7, 2, QStringLiteral("ENDERECO_TRANSPORTADORA"), QString(), 0, 0, e),
        Fixo(base + 7, 48, QStringLiteral("CIDADE_TRANSPORTADORA"), QString(), corteCidade, 0, e),
        Fixo(base + 7, colunaUfTransp, QStringLiteral("UF_TRANSPORTADORA"), QString(), 0, 0, e),
        Fixo(base + 7, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP"), QString(), 0, 0, e),
        Fixo(base + 9, 10, QStringLiteral("QUANTIDADE_VOLUMES"), QString(), 0, 0, e),
        Fixo(base + 9, 67, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000"), 0, 0, e),
    };
    return r;
}

// The two forms share the columns of code, description, unit price, total and rate; the parameters
// move the others. No row is given, because the fields follow the page's current row.
std::vector<Campo> Itens(int colunaCst, int colunaUnidade, int corteUnidade, const QString& mascaraCodigo,
                         int colunaQuantidade, int colunaPeso, textprint::TFonte e) {
    return {
        Corrente(1, QStringLiteral("CODIGO_PRODUTO"), mascaraCodigo, 0, 5, e),
        Corrente(7, QStringLiteral("DESCRICAO"), QString(), 40, 0, e),
        Corrente(colunaCst, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), 0, 0, e),
        Corrente(colunaUnidade, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), corteUnidade, 0, e),
        Corrente(colunaQuantidade, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7, e),
        Corrente(colunaPeso, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("#####.00"), 0, 6, e),
        Corrente(72, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,##0.00"), 0, 8, e),
        Corrente(83, QStringLiteral("TOTAL_ITEM"), kValor, 0, 10, e),
        Corrente(94, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0"), 0, 0, e),
    };
}

const Forma& Tolmar() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const Forma f = [] {
        // Initialised by position in the order of Forma's fields; the three empty braces at the
        // end are the tables assigned below.
        Forma t{formulario::TComponente::RDprint4, 96, true, true, 3, normal, comp12, 19, 18, 35, 53, 56, 57, comp12,
                62, comp12, false, {}, {}, {}};
        t.cabecalho = {
            Literal(3, 60, QStringLiteral("XX"), normal),
            Calculado(8, 2,
                      [](const data::Dataset& d) {
                          return Coluna(d, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') +
                                 Coluna(d, "DESCRICAO_NATUREZA_OPERACAO").left(25);
                      },
                      normal),
            Fixo(8, 30, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), 0, 0, normal),
            Fixo(11, 2, QStringLiteral("NOME_ENTIDADE_CLIENTE"), QString(), 0, 0, normal),
            Calculado(11, 62, Documento, normal),
            Fixo(11, 85, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy"), 0, 0, normal),
            Fixo(13, 2, QStringLiteral("ENDERECO_CLIENTE"), QString(), 0, 0, normal),
            Fixo(13, 53, QStringLiteral("BAIRRO_CLIENTE"), QString(), 0, 0, normal),
            Fixo(13, 73, QStringLiteral("CEP_CLIENTE"), QString(), 0, 0, normal),
            Fixo(13, 85, QStringLiteral("DATA_SAIDA"), QStringLiteral("dd/mm/yyyy"), 0, 0, normal),
            Fixo(15, 2, QStringLiteral("CIDADE_CLIENTE"), QString(), 0, 0, normal),
            Fixo(15, 38, QStringLiteral("FONE_CLIENTE"), QString(), 0, 0, normal),
            Fixo(15, 57, QStringLiteral("UF_CLIENTE"), QString(), 0, 0, normal),
            Calculado(15, 62, saida::InscricaoFormatada, normal),
        };
        t.item = Itens(51, 55, 2, QStringLiteral("####"), 57, 65, comp12);
        // The base 41 is linhaLegais minus 12 (53 - 12), as ImprimeNota calculates it.
        t.rodape = Rodape(41, 56, true, 18, 71, normal);
        return t;
    }();
    return f;
}

const Forma& TolmarNorte() {
    static const Forma f = [] {
        // The empty braces among the values are default styles, where the main plant's form names
        // its fonts; the last three are the field tables.
        Forma t{formulario::TComponente::RDprint, 166, false, false, 2, {}, {}, 23, 13, 34, 52, 55, 56, {}, 61, {},
                true, {}, {}, {}};
        t.cabecalho = {
            Literal(2, 60, QStringLiteral("XX")),
            Fixo(7, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 28),
            Fixo(7, 30, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
            Fixo(10, 2, QStringLiteral("NOME_ENTIDADE_CLIENTE")),
            Calculado(10, 62, Documento),
            Fixo(10, 86, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
            Fixo(12, 2, QStringLiteral("ENDERECO_CLIENTE")),
            Fixo(12, 52, QStringLiteral("BAIRRO_CLIENTE")),
            Fixo(12, 73, QStringLiteral("CEP_CLIENTE")),
            Fixo(12, 86, QStringLiteral("DATA_SAIDA"), QStringLiteral("dd/mm/yyyy")),
            Fixo(14, 2, QStringLiteral("CIDADE_CLIENTE")),
            Fixo(14, 37, QStringLiteral("FONE_CLIENTE")),
            Fixo(14, 56, QStringLiteral("UF_CLIENTE")),
            Calculado(14, 62, saida::InscricaoFormatada),
        };
        t.item = Itens(50, 54, 3, QStringLiteral("#####"), 56, 64, {});
        // The base 40 is again linhaLegais minus 12 (52 - 12). The carrier's document is not
        // masked on this form.
        t.rodape = Rodape(40, 55, false, 0, 70, {});
        return t;
    }();
    return f;
}

// The slaughter-origin lines of the note's company (installation settings; empty lines print nothing).
QStringList OrigemAbate(const data::Dataset& n) {
    const int empresa = n.FieldByName(QStringLiteral("Codigo_Empresa"))->AsInteger();
    int entrada = 0;
    // Company 1 gets the first pair of lines only for categories below 210, so category 210 itself
    // prints none. Company 2 gets the second pair whatever the category, and other companies get
    // an empty list.
    if (empresa == 1 && n.FieldByName(QStringLiteral("CATEGORIA_PEDIDO_NOTA"))->AsFloat() < 210)
        entrada = 1;
    else if (empresa == 2)
        entrada = 2;
    if (entrada == 0) return {};
    static const char* const variaveis[2][2] = {
        {"CORVANA_TOLMAR_ORIGEMABATE1LINHA1", "CORVANA_TOLMAR_ORIGEMABATE1LINHA2"},
        {"CORVANA_TOLMAR_ORIGEMABATE2LINHA1", "CORVANA_TOLMAR_ORIGEMABATE2LINHA2"}};
    QStringList linhas;
    for (int l = 1; l <= 2; ++l)
        linhas << LeConfiguracaoInstalacao(variaveis[entrada - 1][l - 1], QStringLiteral("Tolmar"),
                                           QStringLiteral("OrigemAbate%1Linha%2").arg(entrada).arg(l));
    return linhas;
}

// Only the existence of a row matters, so the query selects a constant. An order that is not
// found, or has no collection type, gives false.
bool CobrancaCO(double pedido) {
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_EspecieCO");
    q->SQL().SetText(QStringLiteral("Select 1 \n"
                                    "  from velda_ven.pedido p,\n"
                                    "       velda_fin.especie_cobranca e\n"
                                    " where p.sequencial_pedido = :sequencial_pedido \n"
                                    "   and p.id_especie_cobranca = e.id_especie_cobranca\n"
                                    "   and e.tipo = 'CO' "));
    q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q->Open();
    return !q->Eof();
}

QString NumeroImpresso(const Forma& forma, double numero) {
    // With 1234567 the main plant's form shows 234567 and the northern form shows all seven
    // digits; the northern form pads 1234 to 001234.
    return forma.numeroSemZeros ? formulario::NumeroSeisDigitos(numero, QStringLiteral("000000"))
                                : rtl::FormatFloat(QStringLiteral("000000"), numero);
}
// A number of more than six digits prints in the default style on the main plant's form.
textprint::TFonte EstiloNumero(const Forma& forma, double numero, textprint::TFonte estilo) {
    // 1234567 has seven digits and loses the given style, 123456 keeps it. The northern form keeps
    // the style for any number.
    return forma.numeroSemZeros && QString::number(qlonglong(numero)).size() > 6 ? textprint::TFonte() : estilo;
}

// Prints the current row of Q_Imprime_Nota. The seal flag is a parameter because the header is
// printed before the parameters are re-opened for this note.
void ImprimeNota(TF_Nota_Faturada& f, const Forma& forma, formulario::TFormularioNota& p, bool selo) {
    data::Query& n = f.Q_Imprime_Nota;
    const double chave = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    // The main plant's form skips a drawn number ending in 000000.
    if (forma.numeroSemZeros && f.controla_formulario == 0) {
        // 2000000 becomes 2000001, since its last six digits would otherwise print as 000000. The
        // new value is stored in the form object, so it has to be settled before the number is
        // read for printing.
        const QString digitos = QString::number(qlonglong(f.numero_nota_inicial));
        if (digitos.size() > 6 && digitos.right(6) == QLatin1String("000000")) f.numero_nota_inicial += 1;
    }
    // Read once after the correction, so that the header and the stub show the same number.
    const double numero = f.numero_nota_inicial;

    // Header.
    p.Imp(forma.linhaNumero, 86, NumeroImpresso(forma, numero), EstiloNumero(forma, numero, forma.estilo));
    p.Campos(forma.cabecalho, n);
    // The row is fixed for both forms, unlike the header rows that come from the tables.
    p.Imp(14, 86, rtl::FormatDateTime(QStringLiteral("hh:nn"), DataHoraServidor()));
    // The seal line falls on row 3 + 13 = 16 of the main plant's form and on 2 + 13 = 15 of the
    // northern one.
    if (selo)
        p.Imp(forma.linhaNumero + 13, 10, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Coluna(n, "SELO_FISCAL"),
              forma.estilo);

    // Items, one row each.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_E")) {
        // Replaces the statement of Q_Item_Nota itself, so the rest of the method works unchanged.
        // It must happen while the query is closed and before the key is bound below.
        f.Q_Item_Nota.Close();
        f.Q_Item_Nota.SQL().SetText(f.Q_Item_Nota_MetodoC.SQL().Text());
    }
    data::Query& i = f.Q_Item_Nota;
    i.Close();
    i.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    i.Open();
    p.linha = forma.primeiraLinhaItens;
    // The freight type and the quantity are overwritten on each row, so after the loop they hold
    // the values of the last item; without items they stay empty and zero.
    QVariant tipoFrete;
    double ultimaQuantidade = 0;
    for (; !i.Eof(); i.Next()) {
        p.Campos(forma.item, i);
        tipoFrete = i.FieldByName(QStringLiteral("tipo_frete"))->Value();
        ultimaQuantidade = i.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        ++p.linha;
        ++p.itens;
    }
    // Past the item rows the items would run over the body observation and the totals.
    if (p.itens > forma.limiteItens) saida::RecusaItens(f);

    // Body observation.
    saida::AbreObservacoes(f, chave);
    // On the main plant's form 9 items give row 35, 10 to 12 give row 36, and 13 or more give row
    // 37; the northern form uses 34, 35 and 36.
    p.linha = forma.linhaCorpo + (p.itens < 10 ? 0 : p.itens <= 12 ? 1 : 2);
    // The text is joined into one line and wrapped at 61 characters, and each piece moves the
    // current row down by one.
    if (!n.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->IsNull())
        for (const QString& l :
             formulario::QuebraPalavras(TextoEmUmaLinha(Coluna(n, "OBSERVACOES_CORPO")), 61))
            p.Imp(p.linha++, 11, l);

    // Needed before the freight decision below; Imprime also reads these parameters after the
    // note, for the next seal line.
    saida::ReabreParametros(f);
    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    // Uses the type left by the item loop, so the freight query cannot be opened earlier.
    f.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
    f.Q_Frete.Open();
    f.Q_PesoNota.Close();
    f.Q_PesoNota.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
    f.Q_PesoNota.Open();
    const int base = forma.linhaLegais - 12;  // the ICMS totals' row: 41, or 40 on the northern form
    // "0,00" replaces the freight when the parameter is 0 and the note has no freight row of type
    // 1. With the parameter at 1 the amount prints whatever the freight query returns.
    const bool semFrete = f.Q_Parametros.FieldByName(QStringLiteral("imprime_frete_nota"))->AsInteger() == 0 &&
                          (f.Q_Frete.Eof() || f.Q_Frete.FieldByName(QStringLiteral("tipo_frete"))->AsInteger() != 1);
    p.Imp(base + 2, 8,
          semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, n.FieldByName(QStringLiteral("FRETE"))->AsFloat()),
          forma.estilo);
    p.Campos(forma.rodape, n);
    // Depends on the quantity of the last item row; a note without items has zero here and prints
    // its own volume kind.
    p.Imp(base + 9, 20, ultimaQuantidade <= 1 ? Coluna(n, "ESPECIE_VOLUMES") : QStringLiteral("DIVERSOS"), forma.estilo);
    p.Imp(base + 9, 84,
          rtl::FormatFloat(QStringLiteral("###.000"), f.Q_PesoNota.FieldByName(QStringLiteral("peso_liquido"))->AsFloat()),
          forma.estilo);

    // Legal texts down to the form's last row for them.
    p.linha = forma.linhaLegais;
    // Starts where AbreObservacoes left the query, with no rewind; anything added in between that
    // moves this cursor would lose texts.
    for (; !f.Q_Observacao.Eof(); f.Q_Observacao.Next())
        for (const QString& l : formulario::QuebraPalavras(
                 TextoEmUmaLinha(f.Q_Observacao.FieldByName(QStringLiteral("observacao"))->AsString()), 61)) {
            // Leaves only the inner loop, but p.linha stays past the limit, so the remaining texts
            // stop at once too. The main plant's form has rows 53 to 56 for them, the northern one
            // 52 to 55.
            if (p.linha > forma.ultimaLinhaLegais) break;
            p.Imp(p.linha++, 2, l, comp17);
        }

    // Slaughter origin.
    const QStringList origem = OrigemAbate(n);
    // An empty line is skipped but keeps its row, so a second line alone still prints one row
    // below linhaOrigem.
    for (int l = 0; l < origem.size(); ++l)
        if (!origem[l].isEmpty()) p.Imp(forma.linhaOrigem + l, 1, origem[l], forma.estiloOrigem);

    // Due dates of an order billed by collection (northern plant).
    if (forma.vencimentos && CobrancaCO(n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat())) {
        f.Q_Fatura.Close();
        f.Q_Fatura.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        f.Q_Fatura.Open();
        // All the due dates go into a single text on one row, each followed by two spaces.
        QString vencimentos = QStringLiteral("Venc. ");
        for (; !f.Q_Fatura.Eof(); f.Q_Fatura.Next())
            vencimentos += rtl::DateToStr(f.Q_Fatura.FieldByName(QStringLiteral("data_vencimento"))->AsDateTime()) +
                           QStringLiteral("  ");
        f.Q_Fatura.Close();
        const bool comOrigem = std::any_of(origem.begin(), origem.end(), [](const QString& l) { return !l.isEmpty(); });
        // The origin lines take rows 56 and 57 of this form, so the dates move up to row 55 when
        // at least one of them is filled.
        p.Imp(comOrigem ? 55 : 57, 1, vencimentos, comp17);
    }

    // Stub.
    p.Imp(forma.linhaCanhoto, 54, QStringLiteral("RG:"), forma.estiloCanhoto);
    p.Imp(forma.linhaCanhoto, 86, NumeroImpresso(forma, numero), EstiloNumero(forma, numero, forma.estiloCanhoto));
    p.Imp(forma.linhaCanhoto + 2, 20, Coluna(n, "NOME_CLIENTE"), forma.estiloCanhoto);
    p.Imp(forma.linhaCanhoto + 2, 75,
          QStringLiteral("R$ ") + rtl::FormatFloat(kValor, n.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()),
          forma.estiloCanhoto);
}

// Runs the same steps for both forms; the printer component, the page width and the kind of
// printer dialog come from the Forma.
void Imprime(TF_Nota_Faturada& f, const Forma& forma) {
    formulario::TLayoutNota layout;
    layout.componente = forma.impressora;
    layout.pagina.linhas = 66;
    layout.pagina.colunas = forma.colunas;
    layout.pagina.fonte = textprint::S12cpp;
    // A cancelled set-up abandons the job and ends the call.
    layout.portao = forma.dialogoImpressora ? formulario::TPortao::DialogoImpressao : formulario::TPortao::SetupUmaVez;
    layout.gravacao = formulario::TGravacao::Nota;
    // The parameters may not be open yet when printing starts, so this tests Active first; the
    // first note then goes without the seal line. After a note they have been re-opened, and the
    // callback reads them directly.
    const bool selo = f.Q_Parametros.Active() &&
                      f.Q_Parametros.FieldByName(QStringLiteral("utiliza_selo_fiscal"))->AsInteger() == 1;
    bool seloNota = selo;
    // The callback holds the local variables by reference, including seloNota, which it changes
    // from one note to the next; it must not be kept beyond this call.
    saida::ImprimeLayout(f, layout, [&](formulario::TFormularioNota& p) {
        ImprimeNota(f, forma, p, seloNota);
        // The parameters re-opened for the note serve the next notes' seal line.
        seloNota = f.Q_Parametros.FieldByName(QStringLiteral("utiliza_selo_fiscal"))->AsInteger() == 1;
    });
}

}  // namespace

// Both entry points dereference the pointer twice at once, so the caller must pass the address of
// a live form.
void ImprimeNotaSaidaTolmar(TF_Nota_Faturada** f) {
    Imprime(**f, Tolmar());
}

void ImprimeNotaSaidaTolmarNorte(TF_Nota_Faturada** f) {
    Imprime(**f, TolmarNorte());
}
