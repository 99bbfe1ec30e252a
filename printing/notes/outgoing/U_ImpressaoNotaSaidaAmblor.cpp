/*
 * Prints the selected notes on a fixed grid of rows and columns and marks each one printed.
 * ImprimeNotaSaidaAmblor passes the page setup to saida::ImprimeLayout, whose callback builds a
 * fresh NotaAmblor for the note, runs Imprime and then AtualizaNota. Imprime walks the items
 * twice: first to count lines and sheets, then to print, with ControlaQuebraFolha closing a full
 * sheet and opening the next. The methods share the row cursor p_.linha besides the line and total
 * counters, so the order of calls decides where text lands. Boxes with a fixed place come from the
 * tables of Cabecalho, Rodape and Asteriscos.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaAmblor.h"

#include <memory>

#include "core/U_Arquivos.h"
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

using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using textprint::comp12;
using textprint::comp17;
using textprint::expandido;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
// Used for the total carried out of a sheet; the brought-forward line on the next sheet uses
// kValor.
const QString kValorLongo = QStringLiteral("##,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
// Printed on row 39 when a note takes more than one sheet: by Asteriscos on the continued sheets
// and by Imprime on the last one.
const QString kAutorizacao = QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
// Detail lines a sheet can hold. The cursor starts at 18 and advances before each line, so they
// fill rows 19 to 35; row 36 is left for the carried total and the legal texts start from 37.
constexpr int kLinhasFolha = 17;

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Estrangeiro(const data::Dataset& d) {
    return Coluna(d, "TIPO_PESSOA") == QLatin1String("E");
}

// Starts from an empty literal to get position and style, then attaches the function that works
// the text out from the row being printed.
Campo Calculado(int linha, int coluna, std::function<QString(const data::Dataset&)> valor,
                textprint::TFonte estilo = {}) {
    Campo c = Literal(linha, coluna, QString(), estilo);
    c.valor = std::move(valor);
    return c;
}

// The header of every sheet; a continued sheet moves the issue date two columns to the right.
std::vector<Campo> Cabecalho(int colunaEmissao) {
    // Built anew on each call because the column of the issue date varies, unlike the static
    // tables below.
    return {
        Literal(3, 103, QStringLiteral("XX"), comp12),
        Fixo(8, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40, 0, comp17),
        Calculado(8, 56,
                  [](const data::Dataset& d) {
                      // The dot goes after the first digit, so "5102" prints as "5.102"; a blank
                      // code stays blank instead of becoming a lone dot.
                      const QString cfop = Coluna(d, "CODIGO_NATUREZA_OPERACAO").trimmed();
                      return cfop.isEmpty() ? QString() : cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15);
                  }),
        Fixo(11, 1, QStringLiteral("NOME_CLIENTE")),
        Calculado(11, 104,
                  [](const data::Dataset& d) {
                      // A foreign customer (TIPO_PESSOA "E") gets this zeroed number in place of
                      // CGC_CLIENTE, and "ISENTO" as state registration below.
                      if (Estrangeiro(d)) return QStringLiteral("00.000.000/0000-00");
                      return formulario::MascaraDocumento(Coluna(d, "TIPO_PESSOA"), Coluna(d, "CGC_CLIENTE"));
                  }),
        Fixo(11, colunaEmissao, QStringLiteral("DATA_EMISSAO"), kData),
        Fixo(13, 1, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(13, 80, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(13, 124, QStringLiteral("CEP_CLIENTE")),
        Fixo(13, 146, QStringLiteral("DATA_SAIDA"), kData),
        Fixo(15, 1, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(15, 66, QStringLiteral("FONE_CLIENTE")),
        Fixo(15, 97, QStringLiteral("UF_CLIENTE")),
        Calculado(15, 106,
                  [](const data::Dataset& d) {
                      return Estrangeiro(d) ? QStringLiteral("ISENTO") : Coluna(d, "INSCRICAO_ESTADUAL_CLIENTE");
                  }),
    };
}

// Totals, carrier and volumes; the freight of row 44 and the carrier's tax id are decided apart.
const std::vector<Campo>& Rodape() {
    // Built once and reused for every note: the entries hold column names and functions without
    // captures, so nothing of one note stays in them.
    static const std::vector<Campo> t = [] {
        std::vector<Campo> r = {
            Fixo(42, 12, QStringLiteral("BASE_ICMS"), kValor),
            Fixo(42, 44, QStringLiteral("IMPOSTO_ICMS"), kValor),
            Literal(42, 80, QStringLiteral("0,00")),
            Literal(42, 110, QStringLiteral("0,00")),
            Fixo(42, 138, QStringLiteral("TOTAL_PRODUTOS"), kValor),
            Literal(44, 44, QStringLiteral("0,00")),
            Fixo(44, 80, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
            Fixo(44, 110, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
            Fixo(44, 138, QStringLiteral("VALOR_TOTAL"), kValor),
            Fixo(47, 1, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
            Fixo(47, 94, QStringLiteral("TIPO_FRETE")),
            Fixo(47, 102, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
            Fixo(49, 1, QStringLiteral("ENDERECO_TRANSPORTADORA")),
            Fixo(49, 82, QStringLiteral("CIDADE_TRANSPORTADORA")),
            Fixo(49, 120, QStringLiteral("UF_TRANSPORTADORA")),
            Fixo(49, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
            Fixo(51, 5, QStringLiteral("QUANTIDADE_VOLUMES")),
            Fixo(51, 20, QStringLiteral("ESPECIE_VOLUMES")),
            Fixo(51, 54, QStringLiteral("MARCA")),
            Fixo(51, 116, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.00")),
            Fixo(51, 142, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.00")),
            Calculado(52, 30,
                      [](const data::Dataset& d) { return QStringLiteral("Pedido No. - ") + Coluna(d, "NUMERO_PEDIDO"); }),
        };
        // Index 16 is QUANTIDADE_VOLUMES, counting from zero in the list above. A field inserted
        // or removed before it must move this index too, or the condition lands on another box.
        r[16].condicao = [](const data::Dataset& d) { return Numero(d, "QUANTIDADE_VOLUMES") != 0; };
        return r;
    }();
    return t;
}

// The boxes of a sheet the note goes on from, filled with asterisks.
const std::vector<Campo>& Asteriscos() {
    static const std::vector<Campo> t = [] {
        std::vector<Campo> r = {Literal(39, 12, kAutorizacao)};
        // Five boxes on each of the two totals rows, at the columns Rodape uses for the real
        // amounts on the last sheet.
        for (int linha : {42, 44})
            for (int coluna : {12, 44, 80, 110, 138}) r.push_back(Literal(linha, coluna, QStringLiteral("******")));
        const std::vector<Campo> resto = {
            Literal(47, 2, QStringLiteral("****************")), Literal(47, 94, QStringLiteral("**")),
            Literal(47, 102, QStringLiteral("********")),        Literal(47, 128, QStringLiteral("********")),
            Literal(49, 2, QStringLiteral("****************")), Literal(49, 82, QStringLiteral("****************")),
            Literal(49, 120, QStringLiteral("***")),             Literal(49, 128, QStringLiteral("*********")),
            Literal(51, 5, QStringLiteral("***")),               Literal(51, 20, QStringLiteral("*****")),
            Literal(51, 116, QStringLiteral("*******")),         Literal(51, 142, QStringLiteral("*******")),
        };
        r.insert(r.end(), resto.begin(), resto.end());
        return r;
    }();
    return t;
}

// The lines a body observation takes: one per carriage return, and one for a last piece after it.
int LinhasObservacao(const QString& texto) {
    // "AB\r\nCD" counts 2, "AB\r\n" counts 1 and "\r\r" counts 2, since an empty piece still takes
    // a line. ImprimeObservacaoCorpo must split the text the same way, or the sheet count no
    // longer matches what is printed.
    int linhas = 0;
    QString peca;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n')) continue;
        if (c == QLatin1Char('\r')) {
            ++linhas;
            peca.clear();
        } else {
            peca += c;
        }
    }
    return linhas + (peca.isEmpty() ? 0 : 1);
}

QString Folha(int numero, int total) {
    // Both numbers take at least two digits: sheet 2 of 3 gives "Folha 02 / 03".
    return QStringLiteral("Folha ") + rtl::FormatFloat(QStringLiteral("00"), numero) + QStringLiteral(" / ") +
           rtl::FormatFloat(QStringLiteral("00"), total);
}

// Holds the state of one note while it prints. The form, the page and the note query are
// references owned by the caller and must outlive it.
class NotaAmblor {
  public:
    NotaAmblor(TF_Nota_Faturada& f, formulario::TFormularioNota& p) : f_(f), p_(p), n_(f.Q_Imprime_Nota) {}

    void Imprime() {
        const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");
        // The first sheet has the issue date at column 146; ControlaQuebraFolha passes 148 for the
        // following ones.
        Cabecalho1(146);
        if (f_.Q_Parametros.Active() && f_.Q_Parametros.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1)
            p_.Imp(16, 10, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Coluna(n_, "SELO_FISCAL"));

        // Every line the rows will take is counted first, the lines of body observations included, so
        // the sheets and their labels are known before the first item.
        saida::AbreItens(f_, f_.Q_Item_Nota_Frig, chave);
        // The same query is read in both passes, so it has to be rewound between counting and
        // printing.
        data::Query& i = f_.Q_Item_Nota;
        linhas_ = 0;
        for (i.First(); !i.Eof(); i.Next()) linhas_ += LinhasDaLinha(i);
        // The lines beyond the first 17 are then divided by 16, rounding up: 17 lines take 1
        // sheet, 18 take 1 + (1 + 15) / 16 = 2, 33 still take 2, and 34 take 1 + (17 + 15) / 16 =
        // 3.
        i.First();
        // The first sheet holds 17 lines, a continued one 16 below its brought-forward line.
        folhas_ = linhas_ <= kLinhasFolha ? 1 : 1 + (linhas_ - kLinhasFolha + kLinhasFolha - 2) / (kLinhasFolha - 1);
        restantes_ = folhas_;
        // One row above the first detail row, because ControlaQuebraFolha advances the cursor
        // before each line.
        p_.linha = 18;
        transporta_ = false;
        naFolha_ = 0;
        transportado_ = 0;
        extra_ = 0;
        folha_ = 0;

        QVariant tipoFrete;
        for (; !i.Eof(); i.Next()) {
            // Overwritten by each row, so the freight query further down receives the type of the
            // last item; with no items it stays an invalid QVariant.
            tipoFrete = i.FieldByName(QStringLiteral("tipo_frete"))->Value();
            ControlaQuebraFolha();
            // A product code wins over a body observation when a row has both, the same precedence
            // LinhasDaLinha applies when counting. A row with neither prints its description, and
            // its total only when above zero.
            if (!i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
                ++naFolha_;
                Produto(i);
            } else if (i.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->IsNull()) {
                ++naFolha_;
                p_.Imp(p_.linha, 14, Coluna(i, "DESCRICAO").left(40));
                const double total = Numero(i, "TOTAL_ITEM");
                if (total > 0) p_.Imp(p_.linha, 126, f_.RetRec(rtl::FormatFloat(kValor, total), 10));
            } else {
                ImprimeObservacaoCorpo(Coluna(i, "OBSERVACAO_CORPO"));
            }
            // Added after the row is printed, so a sheet break before the next row carries the
            // total of the rows already on paper.
            transportado_ = hostdb::decimal::add(transportado_, Numero(i, "TOTAL_ITEM"));
        }

        p_.linha = 37;
        // Always the legal texts of the note's taxes, whatever the loading list holds.
        data::Query& o = f_.Q_Observacao;
        // Q_Observacao is shared by the form's layouts, so it is closed and given this statement
        // again for each note; the key is bound after the text is replaced because the parameter
        // belongs to the new statement.
        o.Close();
        o.SQL().Clear();
        o.SQL().SetText(f_.Q_Observacao_MetodoC.SQL().Text());
        o.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        o.Open();
        // The texts print only when the taxed base differs from the product total: products of
        // 1000.00 with a base of 1000.00 print none, with a base of 800.00 they do.
        if (Numero(n_, "TOTAL_PRODUTOS") != Numero(n_, "BASE_ICMS"))
            for (; !f_.Q_Observacao.Eof(); f_.Q_Observacao.Next())
                p_.ImprimeDadosAdicionais(Coluna(f_.Q_Observacao, "OBSERVACAO"), 1, 152, false);
        if (folhas_ > 1) p_.Imp(39, 12, kAutorizacao);

        // The freight switch and PERCENTUAL_BASE tested below are read from the parameters opened
        // here.
        saida::ReabreParametros(f_);
        f_.Q_Frete.Close();
        f_.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
        f_.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetValue(tipoFrete);
        f_.Q_Frete.Open();
        // Freight prints as "0,00" only when the company's switch is 0 and the freight query is
        // empty or its type is not 1. With the switch on, the note's FRETE prints whatever the
        // type.
        const bool semFrete =
            f_.Q_Parametros.FieldByName(QStringLiteral("imprime_frete_nota"))->AsInteger() == 0 &&
            (f_.Q_Frete.Eof() || f_.Q_Frete.FieldByName(QStringLiteral("tipo_frete"))->AsInteger() != 1);
        p_.Imp(44, 12, semFrete ? QStringLiteral("0,00") : rtl::FormatFloat(kValor, Numero(n_, "FRETE")));
        p_.Campos(Rodape(), n_);
        const QString documento = DocumentoTransportadora();
        if (!documento.isEmpty()) p_.Imp(47, 128, documento);

        // An empty customer state selects the export block. Exportacao leaves the cursor at row 58
        // and ResumoIcms on its last printed row; the sheet label and Classificacoes continue from
        // there, so they must come after.
        if (Coluna(n_, "UF_CLIENTE").isEmpty())
            Exportacao(chave);
        else if (f_.Q_Parametros.FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0)
            ResumoIcms(chave);
        if (folhas_ > 1) p_.Imp(p_.linha, 2, Folha(folhas_, folhas_));
        Classificacoes(chave);
        Canhoto();
    }

  private:
    // Must follow the branches of the print loop in Imprime: only a row without product code but
    // with an observation can take other than one line.
    int LinhasDaLinha(const data::Dataset& i) const {
        if (i.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull() &&
            !i.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->IsNull())
            return LinhasObservacao(Coluna(i, "OBSERVACAO_CORPO"));
        return 1;
    }

    void Cabecalho1(int colunaEmissao) {
        // numero_nota_inicial must already hold this note's number; it is padded to six digits, so
        // 123 prints as "000123". Canhoto repeats it at the foot.
        p_.Imp(3, 144, rtl::FormatFloat(QStringLiteral("000000"), f_.numero_nota_inicial), expandido);
        p_.Campos(Cabecalho(colunaEmissao), n_);
    }

    void Produto(const data::Dataset& i) {
        const int l = p_.linha;
        const QString unidade = Coluna(i, "CODIGO_UNIDADE_MEDIDA");
        // For KG items the quantity joins the description (12.5 is formatted as 012.5, with the
        // locale's separator) and the quantity column shows PESO_LIQUIDO. Other units show the
        // quantity itself, or nothing when it is zero.
        const bool kg = unidade == QLatin1String("KG");
        const double quantidade = Numero(i, "QUANTIDADE");
        p_.Imp(l, 2, f_.RetRec(rtl::FormatFloat(QStringLiteral("#######"), Numero(i, "CODIGO_PRODUTO")), 7));
        QString descricao = Coluna(i, "DESCRICAO").left(40);
        if (kg) descricao += QStringLiteral(" - ") + rtl::FormatFloat(QStringLiteral("00#.###"), quantidade);
        p_.Imp(l, 14, descricao);
        p_.Imp(l, 70, Coluna(i, "CODIGO_CLASSIFICACAO").left(4));
        p_.Imp(l, 77, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
        p_.Imp(l, 85, unidade.left(3));
        if (kg)
            p_.Imp(l, 91, formulario::PreencheEsquerda(
                              rtl::FormatFloat(QStringLiteral("#,###,###.000"), Numero(i, "PESO_LIQUIDO")), 12));
        else if (quantidade != 0)
            p_.Imp(l, 94, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("00#.###"), quantidade), 7));
        p_.Imp(l, 106, f_.RetRec(rtl::FormatFloat(QStringLiteral("###,###,##0.0000"), Numero(i, "VALOR_UNITARIO")), 10));
        p_.Imp(l, 126, f_.RetRec(rtl::FormatFloat(kValor, Numero(i, "TOTAL_ITEM")), 10));
        p_.Imp(l, 140, rtl::FormatFloat(QStringLiteral("#0.0"), Numero(i, "ALIQUOTA_ICMS")));
    }

    // Before every detail line: the carried total and a new sheet when this one is full.
    void ControlaQuebraFolha() {
        // With 40 lines the sheets take 17, 16 and 7: the first break comes when naFolha_ reaches
        // 17, the next at 16 because extra_ is then 1. A note of 17 lines or fewer never breaks.
        if (naFolha_ >= kLinhasFolha - extra_ && linhas_ > kLinhasFolha) {
            transporta_ = true;
            ++p_.linha;
            p_.Imp(p_.linha, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(kValorLongo, transportado_));
            // Counts down from folhas_, so no more new sheets are opened than were counted.
            if (restantes_ != 0) {
                // Raised before FechaFolha, which prints it, so the first sheet is labelled 01.
                // The closing boxes belong to the current page and must be written before
                // Novapagina; the header follows on the new one.
                ++folha_;
                FechaFolha();
                f_.RDprint.Novapagina();
                Cabecalho1(148);
                p_.linha = 18;
                --restantes_;
                naFolha_ = 0;
            }
        }
        ++p_.linha;
        // The brought-forward total takes row 19 and moves the first detail line to row 20. It is
        // not counted in naFolha_; extra_ lowers the sheet's capacity by one instead, which keeps
        // the last detail line on row 35.
        if (transporta_ && transportado_ > 0) {
            p_.Imp(p_.linha, 10, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado_));
            extra_ = 1;
            transporta_ = false;
            ++p_.linha;
        }
    }

    void FechaFolha() {
        // Covers the boxes that only the last sheet fills, so a continued sheet shows no totals of
        // its own.
        p_.Campos(Asteriscos(), n_);
        p_.Imp(59, 2, Folha(folha_, folhas_) + QStringLiteral(" - Continua..."));
        Canhoto();
    }

    void ImprimeObservacaoCorpo(const QString& texto) {
        // Gives back the row the caller's ControlaQuebraFolha already advanced, since each piece
        // below runs that check itself; without this a blank row would precede the observation.
        --p_.linha;
        QString peca;
        for (const QChar c : texto) {
            if (c == QLatin1Char('\n')) continue;
            if (c != QLatin1Char('\r')) {
                peca += c;
                continue;
            }
            ControlaQuebraFolha();
            // An empty piece prints nothing but still uses its line, as LinhasObservacao counted
            // it.
            ++naFolha_;
            if (!peca.isEmpty()) p_.Imp(p_.linha, 1, peca);
            peca.clear();
        }
        // The last line goes through the sheet check too: it was counted with the others, so it may be
        // the one that opens the next sheet.
        if (!peca.isEmpty()) {
            ControlaQuebraFolha();
            ++naFolha_;
            p_.Imp(p_.linha, 1, peca);
        }
    }

    QString DocumentoTransportadora() const {
        QString cgc = Coluna(n_, "CGC_TRANSPORTADORA");
        // A lone "." passes through unformatted. Otherwise the person type picks the CNPJ or CPF
        // mask, and any other type prints the stored text. An empty result makes Imprime skip the
        // box.
        if (cgc == QLatin1String(".")) return cgc;
        const QString tipo = Coluna(n_, "TIPO_PESSOA_TRANSP");
        if (tipo == QLatin1String("J")) return FormataCNPJ(cgc);
        if (tipo == QLatin1String("F")) return FormataCPF(cgc);
        return cgc;
    }

    void Exportacao(double chave) {
        p_.linha = 54;
        data::Query contrato(&Data_Base());
        contrato.SQL().Add(QStringLiteral(
            "SELECT /*PRG#7592*/ VELDA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO "));
        contrato.SQL().Add(QStringLiteral("  FROM VELDA_MAT.NOTA_SAIDA N"));
        contrato.SQL().Add(QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_SAIDA =:seq_nota_saida"));
        contrato.ParamByName(QStringLiteral("seq_nota_saida"))->SetAsFloat(chave);
        contrato.Open();
        if (!contrato.Eof()) p_.Imp(52, 60, Coluna(contrato, "Numero_Contrato"));

        data::Query obs(&Data_Base());
        obs.SQL().Add(QStringLiteral(
            " select /*PRG#7592*/ REPLACE(observacao_nota,CHR(13),'') observacao from velda_ven.pedido "));
        obs.SQL().Add(QStringLiteral("  where sequencial_pedido = :sequencial "));
        obs.ParamByName(QStringLiteral("sequencial"))->SetAsFloat(Numero(n_, "SEQUENCIAL_PEDIDO"));
        obs.Open();
        if (!obs.Eof()) {
            const QString texto = TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(obs, "observacao")));
            // Slices of 79 characters on rows 54 to 58, so at most 395 characters print and the
            // rest is left out.
            for (int k = 0; k < 5; ++k) {
                const QString peca = texto.mid(k * 79, 79);
                if (peca.isEmpty()) break;
                p_.Imp(54 + k, 1, peca);
            }
        }
        // Set whatever number of pieces printed, so the classifications start on row 59.
        p_.linha = 58;
    }

    void ResumoIcms(double chave) {
        p_.Imp(54, 1, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        p_.linha = 54;
        data::Query& r = f_.Q_Resumo;
        r.Close();
        r.ParamByName(QStringLiteral("Sequencial_nota_saida"))->SetAsFloat(chave);
        r.Open();
        for (; !r.Eof(); r.Next()) {
            // One row per summary line below the title on row 54. Two lines end on row 56, and
            // Classificacoes then starts on row 57.
            ++p_.linha;
            const QString valor = QStringLiteral("#,###,##0.00");
            p_.Imp(p_.linha, 1, AlinhaDireita(Coluna(r, "CODIGO_NATUREZA_OPERACAO"), 7));
            p_.Imp(p_.linha, 10, AlinhaDireita(rtl::FormatFloat(valor, Numero(r, "BASE_CALCULO")), 12));
            p_.Imp(p_.linha, 23, AlinhaEsquerda(Coluna(r, "OBSERVACAO"), 22));
            p_.Imp(p_.linha, 48, AlinhaDireita(rtl::FormatFloat(valor, Numero(r, "IMPOSTO_DEBITADO")), 12));
            p_.Imp(p_.linha, 65, rtl::FormatFloat(QStringLiteral("##0.00"), Numero(r, "Aliquota")));
        }
    }

    void Classificacoes(double chave) {
        ++p_.linha;
        data::Query q(&Data_Base());
        // DISTINCT keeps a classification shared by several items of the note from printing more
        // than once.
        for (const char* l : {" SELECT /*PRG#7592*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                              "        CF.CODIGO_NCM Classificacao_Fiscal ",
                              "   FROM Velda_Fis.Classificacao_Fiscal CF, ",
                              "        VELDA_VEN.PRODUTO P, ",
                              "        VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                              "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                              "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                              "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "})
            q.SQL().Add(QString::fromLatin1(l));
        q.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
        q.Open();
        static const int kColunas[] = {1, 18, 34, 50};
        // Up to eight classifications, four to a row: the fifth (k = 4) moves down one row and
        // returns to column 1. Further ones are not printed.
        for (int k = 0; !q.Eof() && k < 8; q.Next(), ++k) {
            if (k == 4) ++p_.linha;
            p_.Imp(p_.linha, kColunas[k % 4],
                   Coluna(q, "Codigo_Classificacao") + QLatin1Char('-') + Coluna(q, "Classificacao_Fiscal"));
        }
    }

    void Canhoto() {
        // The cut applies to label and name together: "Cliente: " takes 9 characters, leaving 51
        // for the name, and the text ends at column 99, ahead of the total at 105.
        p_.Imp(63, 40, (QStringLiteral("Cliente: ") + Coluna(n_, "NOME_CLIENTE")).left(60));
        p_.Imp(63, 105, QStringLiteral("Valor Total: ") + rtl::FormatFloat(kValor, Numero(n_, "VALOR_TOTAL")));
        p_.Imp(63, 144, rtl::FormatFloat(QStringLiteral("000000"), f_.numero_nota_inicial), expandido);
    }

    TF_Nota_Faturada& f_;
    formulario::TFormularioNota& p_;
    data::Query& n_;
    int linhas_ = 0;  // N: the lines the item rows take
    // Sheets the note needs, fixed before the first item prints.
    int folhas_ = 1;
    int restantes_ = 1;
    // Sheets already closed, which is also the number of the one being closed.
    int folha_ = 0;
    // Detail lines used on the current sheet; totals carried out or brought forward are not
    // included.
    int naFolha_ = 0;
    // Becomes 1 once a brought-forward line has printed and stays so for the rest of the note.
    int extra_ = 0;
    double transportado_ = 0;
    // True from a carried total until its brought-forward line prints.
    bool transporta_ = false;
};

// The note marked printed with the company's series and the order stamped. Skipped in
// preview: nothing was printed.
void AtualizaNota(TF_Nota_Faturada& f) {
    if (f.RDprint.OpcoesPreview.Preview) return;
    data::Query& n = f.Q_Imprime_Nota;
    data::Query serie(&Data_Base());
    serie.SQL().Add(QStringLiteral("select /*PRG#7592*/ controla_numeracao_nota, serie from velda_ven.parametros "));
    serie.SQL().Add(QStringLiteral(" where codigo_empresa = :empresa "));
    serie.ParamByName(QStringLiteral("empresa"))->SetAsFloat(Numero(n, "CODIGO_EMPRESA"));
    serie.Open();
    const bool controla =
        !serie.Eof() && serie.FieldByName(QStringLiteral("controla_numeracao_nota"))->AsInteger() != 0;
    // A company without a parameters row, or that does not control note numbering, gets series
    // "1".
    const QString valorSerie = controla ? Coluna(serie, "serie") : QStringLiteral("1");

    // Both updates and the COMMIT travel in one PL/SQL block, so an error in either update leaves
    // the block before the COMMIT is reached.
    data::Query bloco(&Data_Base());
    for (const char* l : {" BEGIN ", " UPDATE /*PRG#7592*/ VELDA_MAT.NOTA_SAIDA ", "    SET SITUACAO = 'I', ",
                          "        SERIE    = :serie  ", "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ",
                          " UPDATE /*PRG#7592*/ VELDA_VEN.PEDIDO ", "    SET DATA_IMPRESSAO_NOTA = SYSDATE ",
                          "  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ", " COMMIT; ", " END; "})
        bloco.SQL().Add(QString::fromLatin1(l));
    bloco.ParamByName(QStringLiteral("serie"))->SetAsString(valorSerie);
    bloco.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(Numero(n, "SEQUENCIAL_NOTA_SAIDA"));
    bloco.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Numero(n, "SEQUENCIAL_PEDIDO"));
    bloco.ExecSQL();
}

}  // namespace

void ImprimeNotaSaidaAmblor(TF_Nota_Faturada** endereco) {
    // Both pointer levels are followed without a test, so the caller must pass a valid form.
    TF_Nota_Faturada& f = **endereco;
    // The print dialog, a job per note, the note's stored number, the form's own write-back.
    formulario::TLayoutNota layout;
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 160;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.trabalho = formulario::TTrabalho::PorNota;
    layout.numeracao = formulario::TNumeracao::Guardada;
    // ImprimeLayout's own write-back is turned off because the callback below does it; enabling
    // both would update the note twice.
    layout.gravacao = formulario::TGravacao::Nenhuma;
    saida::ImprimeLayout(f, layout, [&f](formulario::TFormularioNota& p) {
        NotaAmblor(f, p).Imprime();
        // Runs only after Imprime returns, so a note whose printing throws is not marked. The
        // unqualified name picks the function above, not saida::AtualizaNota.
        AtualizaNota(f);
    });
}
