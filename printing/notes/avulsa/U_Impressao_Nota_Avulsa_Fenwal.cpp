/*
 * Prints a stand-alone note on a 72-row form whose products and services have separate areas on
 * the sheet. TAreasNota walks both datasets together: products go first, services follow once the
 * products end or their area is full, and what remains moves to a further sheet with the totals
 * carried over. Geometry and hooks reach it through TFormaAreas, so the walk knows nothing of
 * heading or foot. Impressao supplies those: it reads items and observations first, prints heading
 * and titles, runs Percorre, then places observations, body text and totals. linhaProduto and
 * linhaServico are the cursors both sides rely on, and MudaFolha resets them.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Fenwal.h"

#include <QDateTime>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/U_Arquivos.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/formulario/U_FormularioNota.h"

using textprint::comp12;
using textprint::comp17;
using textprint::comp20;
using textprint::expandido;

namespace areas {

namespace {

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}

const QString kValor = QStringLiteral("###,###,##0.00");

QString Descricao(const data::Dataset& d) {
    return TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(d, "DESCRICAO")));
}

// The pieces of `largura` a description makes, as the line budget counts them.
int Pecas(const QString& texto, int largura) {
    // Rounds up: 100 characters at a width of 40 give (100 + 39) / 40 = 3 pieces, the first one
    // included.
    return int((texto.size() + largura - 1) / largura);
}

}  // namespace

// Both datasets must be open and able to go back to the start: they are read through once here to
// size the note, and again by Percorre to print it.
TAreasNota::TAreasNota(formulario::TFormularioNota& p, const TFormaAreas& forma, data::Query& produtos,
                       data::Query& servicos)
    : p_(p), f_(forma), produtos_(produtos), servicos_(servicos) {
    for (produtos_.First(); !produtos_.Eof(); produtos_.Next()) {
        ++orcamento_;
        const QString descricao = Coluna(produtos_, "DESCRICAO");
        // A product counts 1, plus its pieces when the description is too long for one row, capped
        // at 4. With a width of 40, 100 characters count 1 + 3 = 4 and 300 characters count 1 + 4
        // = 5, although 300 would make 8 pieces.
        if (descricao.size() > f_.larguraDescricao) orcamento_ += std::min(4, Pecas(descricao, f_.larguraDescricao));
    }
    // Services add to the budget just for descriptions that overflow, with no cap and no unit for
    // the item itself. Their number is kept apart in servicosRestantes_, which decides when the
    // last product or the last service is held back.
    for (servicos_.First(); !servicos_.Eof(); servicos_.Next()) {
        ++servicosRestantes_;
        const QString descricao = Coluna(servicos_, "DESCRICAO");
        if (descricao.size() > f_.larguraDescricao) orcamento_ += Pecas(descricao, f_.larguraDescricao);
    }
    comServicos = servicosRestantes_ > 0;
    // The counting loops leave both datasets at the end; without going back to the first row,
    // Percorre would find nothing to print.
    produtos_.First();
    servicos_.First();
    linhaProduto = f_.linhaProdutos;
    linhaServico = f_.linhaServicos;
}

// Each turn prints at most one product and then gives the services a chance. The budget starts at
// no less than the number of products and drops by one per product, so it stays at 1 or more while
// a product remains. It can reach exactly 1 on the last product only if no description added extra
// units.
void TAreasNota::Percorre() {
    const auto peca = [this](const QString& t) { return f_.peca ? f_.peca(t) : t; };
    while (!produtos_.Eof() || !servicos_.Eof()) {
        // The last product waits for the services while many are left; when the services cannot move
        // either (the product area not full), it prints, so every item ends up printed.
        const bool produto =
            !produtos_.Eof() &&
            (orcamento_ > 1 || (orcamento_ == 1 && (servicosRestantes_ <= f_.servicosRetidos ||
                                                     linhasProdutoFolha_ < f_.linhasProduto)));
        if (produto) {
            // A special item is left to its hook: it enters neither totalProdutos nor the count of
            // rows used on the sheet, but it still moves the cursor and uses one unit of the
            // budget.
            if (f_.especial && f_.especial(produtos_)) {
                if (f_.produtoEspecial) f_.produtoEspecial(produtos_, linhaProduto);
            } else {
                // Added before the description is printed, so a sheet change in the middle of a
                // long description already carries this item's value.
                totalProdutos = hostdb::decimal::add(totalProdutos, Numero(produtos_, "VALOR_TOTAL"));
                if (f_.item) f_.item(p_, produtos_, linhaProduto);
                const QString descricao = Descricao(produtos_);
                p_.Imp(linhaProduto, f_.colunaDescricao, peca(descricao.left(f_.larguraDescricao)), f_.estiloDescricao);
                ++linhasProdutoFolha_;
                // Continuation pieces start where the first row stopped and may have a width of
                // their own. With 40 for both widths, 100 characters give pieces starting at 40
                // and 80, and the loop ends at 120. Text beyond f_.pecas pieces is not printed.
                for (int k = 0; k < f_.pecas; ++k) {
                    const int inicio = f_.larguraDescricao + k * f_.larguraPeca;
                    if (descricao.size() <= inicio) break;
                    ++linhaProduto;
                    // The piece is counted before it is printed. If that fills the area,
                    // ImprimeServicos prints the services due and changes the sheet, and the piece
                    // then lands on the new sheet at the linhaProduto that MudaFolha has reset.
                    ++linhasProdutoFolha_;
                    ImprimeServicos();
                    p_.Imp(linhaProduto, f_.colunaDescricao, peca(descricao.mid(inicio, f_.larguraPeca)), f_.estiloDescricao);
                }
            }
            produtos_.Next();
            ++linhaProduto;
            --orcamento_;
        }
        ImprimeServicos();
    }
}

// Does nothing while products remain and their area has room. Otherwise it fills the service area
// up to its row budget and changes the sheet if either dataset still has rows. Callers must read
// linhaProduto again afterwards, since it may have been reset.
void TAreasNota::ImprimeServicos() {
    if (produtos_.Eof() || linhasProdutoFolha_ >= f_.linhasProduto) {
        int linhas = 0;
        while ((!servicos_.Eof() || emCurso_) && linhas < f_.linhasServico) {
            // While products remain, the last service is held back, so that it comes out on a
            // later sheet, beside the products still to be printed.
            if (!produtos_.Eof() && servicosRestantes_ == 1) break;
            ++linhas;
            // Special services take one row and are finished at once: no value is added to the
            // total and no text is left pending.
            if (f_.especial && f_.especial(servicos_)) {
                if (f_.servicoEspecial) f_.servicoEspecial(servicos_, linhaServico);
                servicosNaFolha = true;
                servicos_.Next();
                --servicosRestantes_;
                ++linhaServico;
                continue;
            }
            // Entered once per service. emCurso_ and pendente_ outlive the call, so a service cut
            // by a sheet change resumes with its remaining text and its value is not added to the
            // total a second time.
            if (!emCurso_) {
                totalServicos = hostdb::decimal::add(totalServicos, Numero(servicos_, "VALOR_TOTAL"));
                if (f_.servico) f_.servico(p_, servicos_, linhaServico);
                pendente_ = Descricao(servicos_);
                irrfDevido_ = true;
                emCurso_ = true;
            }
            servicosNaFolha = true;
            // Cuts the next piece off the front of pendente_, so calling it consumes text. With a
            // width of 50, a text of 120 characters prints 50 and 50 in the first pass, and the 20
            // left come out in the next one.
            const auto pedaco = [this](bool segunda) {
                const QString t = pendente_.left(f_.larguraServico);
                pendente_.remove(0, f_.larguraServico);
                if (f_.pecaServico) return f_.pecaServico(t, segunda);
                return segunda ? TiraAcentos(t) : t;
            };
            p_.Imp(linhaServico, f_.colunaServico, pedaco(false), f_.estiloServico);
            // A single leftover character does not open a second row here. It stays in pendente_,
            // which keeps the service in course, and the next pass prints it.
            if (pendente_.size() >= 2) {
                // Without this flag, a service that starts on the last budgeted row still prints
                // its second piece, one row beyond f_.linhasServico.
                if (f_.paraNaUltimaLinha && linhas == f_.linhasServico) break;  // the rest goes on the next sheet
                ++linhaServico;
                ++linhas;
                p_.Imp(linhaServico, f_.colunaServico, pedaco(true), f_.estiloServico);
            }
            const double irrf = Numero(servicos_, "IRRF");
            // The withholding is added once per service, in the first pass that reaches this
            // point, however many passes the text takes. Services of 1,000.00 and 400.00, both at
            // 1.5 percent, print 15.00 and then 21.00.
            if (f_.linhaIrrf && irrfDevido_ && irrf > 0) {
                ++linhaServico;
                // Each line shows what the note withholds so far.
                somaIrrf_ = hostdb::decimal::add(somaIrrf_, Numero(servicos_, "VALOR_TOTAL") * irrf / 100);
                p_.Imp(linhaServico, f_.colunaServico,
                       QStringLiteral("Imposto de Renda Retido na Fonte ") + rtl::FormatFloat(kValor, somaIrrf_), f_.estiloServico);
                irrfDevido_ = false;
            }
            // A service is finished once its text is out: only then does the count go down.
            if (pendente_.isEmpty()) {
                emCurso_ = false;
                // The dataset moves on only when the text is finished, so VALOR_TOTAL and IRRF
                // above are still read from the right row when a service takes several passes.
                servicos_.Next();
                --servicosRestantes_;
            }
            ++linhaServico;
        }
        if (f_.aposServicos) f_.aposServicos();
        // A service with text pending has not been passed by Next, so testing the two datasets
        // also covers unfinished text.
        cheia_ = !produtos_.Eof() || !servicos_.Eof();
    }
    if (cheia_) MudaFolha();
}

// The order matters: the carried totals and the foot belong to the sheet being left, so they are
// printed before Novapagina, and the heading after it. The totals are not cleared, so the amount
// carried is the sum since the start of the note: 300.00 on the first sheet and 200.00 on the
// second carry 500.00 to the third.
void TAreasNota::MudaFolha() {
    const QString transportar = QStringLiteral("A TRANSPORTAR....    ");
    if (totalProdutos > 0)
        p_.Imp(linhaProduto, 28, transportar + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), totalProdutos));
    if (totalServicos > 0)
        p_.Imp(linhaServico, 28, transportar + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), totalServicos));
    if (f_.fechaFolha) f_.fechaFolha();
    p_.Impressora().Novapagina();
    if (f_.abreFolha) f_.abreFolha();
    linhaProduto = f_.linhaProdutos;
    linhaServico = f_.linhaServicos;
    cheia_ = false;
    linhasProdutoFolha_ = 0;
    servicosNaFolha = false;
    const QString transporte = QStringLiteral("DE TRANSPORTE ..... ");
    if (totalProdutos > 0) {
        p_.Imp(linhaProduto, f_.colunaTransporteProduto, transporte + rtl::FormatFloat(kValor, totalProdutos));
        // The carried total occupies the first product row of the new sheet, so it is charged to
        // the area and the items start one row lower.
        linhasProdutoFolha_ = 1;
        ++linhaProduto;
    }
    if (totalServicos > 0) {
        p_.Imp(linhaServico, f_.colunaTransporteServico, transporte + rtl::FormatFloat(kValor, totalServicos));
        ++linhaServico;
        servicosNaFolha = true;
    }
}

// Only a value with at least one digit goes through FormataCNPJ. An empty field, a lone dot or a
// word is returned as stored.
QString DocumentoTransportadora(const data::Dataset& n) {
    QString doc = Coluna(n, "CGC_TRANSPORTADORA");
    if (doc == QLatin1String(".")) return doc;
    if (!std::any_of(doc.begin(), doc.end(), [](QChar c) { return c.isDigit(); })) return doc;
    return FormataCNPJ(doc);
}

}  // namespace areas

namespace {

using areas::DocumentoTransportadora;

using areas::TAreasNota;
using areas::TFormaAreas;
using formulario::PreencheEsquerda;

const QString kValor = QStringLiteral("###,###,##0.00");

// The helpers of the same name above sit in an unnamed namespace inside areas, so unqualified
// calls from here do not reach them.
QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}
QString Valor(const data::Dataset& d, const char* nome, const QString& mascara = kValor) {
    return rtl::FormatFloat(mascara, Numero(d, nome));
}

// Returns the query already open, and the caller owns it. The key is bound by name once, even
// where the SQL repeats the parameter, so the name passed must match the one in the text.
std::unique_ptr<data::Query> Abre(const QString& nome, const QString& sql, const char* parametro, double chave) {
    auto q = std::make_unique<data::Query>(&Data_Base(), nome);
    q->SQL().SetText(sql);
    q->ParamByName(QLatin1String(parametro))->SetAsFloat(chave);
    q->Open();
    return q;
}

// The note's items of one kind; the nature of operation as the database's TO_CHAR gives it.
std::unique_ptr<data::Query> AbreItensTipo(double chave, const QString& tipo) {
    const bool produtos = tipo == QLatin1String("P");
    auto q = std::make_unique<data::Query>(&Data_Base(), produtos ? QStringLiteral("Q_Produtos") : QStringLiteral("Q_Servicos"));
    // Both kinds return the same columns, so the same code can read either. The first decimal
    // digit picks the mask for the nature of operation: 5102 gives 51020 - 51020 = 0 and prints
    // without decimals, while 5102.1 gives 51021 - 51020 = 1 and keeps one. Unit '0' zeroes
    // quantity and unit price. The left joins keep items whose product or classification has no
    // record.
    q->SQL().SetText(
        QStringLiteral("SELECT I.CODIGO_PRODUTO, I.DESCRICAO, I.VALOR_TOTAL, I.ICMS, I.IRRF, I.PESO,\n"
                       "       I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA,\n"
                       "       DECODE(I.CODIGO_UNIDADE_MEDIDA, '0', 0, I.QUANTIDADE) QUANTIDADE,\n"
                       "       DECODE(I.CODIGO_UNIDADE_MEDIDA, '0', 0, I.VALOR_UNITARIO) VALOR_UNITARIO,\n"
                       "       DECODE(TRUNC(I.CODIGO_NATUREZA_OPERACAO * 10) - TRUNC(I.CODIGO_NATUREZA_OPERACAO) * 10, 0,\n"
                       "              TO_CHAR(I.CODIGO_NATUREZA_OPERACAO, '9999'),\n"
                       "              TO_CHAR(I.CODIGO_NATUREZA_OPERACAO, '9999.9')) CODIGO_NATUREZA_OPERACAO,\n") +
        (produtos ? QStringLiteral("       CF.CODIGO_CLASSIFICACAO\n"
                                   "  FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n"
                                   "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
                                   "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n")
                  : QStringLiteral("       0 CODIGO_CLASSIFICACAO\n"
                                   "  FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n")) +
        QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                       "   AND I.TIPO = :TIPO\n"
                       " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"));
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    q->ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
    q->Open();
    return q;
}

// Prints one note. An instance serves a single note and holds references to the note's data and
// form, which must outlive it.
class Impressao {
  public:
    explicit Impressao(avulsa::TNotaAvulsa& a) : a_(a), n_(a.nota), p_(a.p) {}
    void Nota();

  private:
    // Skips empty text, so a blank column sends nothing to the printer. Values that must appear
    // even when zero go straight to p_.Imp.
    void Texto(int linha, int coluna, const QString& s, textprint::TFonte estilo = {}) {
        if (!s.isEmpty()) p_.Imp(linha, coluna, s, estilo);
    }
    void Cabecalho();
    void Fatura(double chave);
    void Item(const data::Dataset& i, int linha);
    void Asteriscos();
    QStringList Observacoes(double chave);
    void Totais(double chave, bool servicos);

    avulsa::TNotaAvulsa& a_;
    data::Query& n_;
    formulario::TFormularioNota& p_;
    // Set at the start of Nota, before anything is printed: the heading and the foot of each sheet
    // use it.
    QString numero_;
};

// Used directly for the first sheet and through the abreFolha hook for further ones, so whatever
// is added here is repeated on all of them.
void Impressao::Cabecalho() {
    p_.Imp(6, 52, QStringLiteral("XX"));
    p_.Imp(6, 70, numero_, expandido);
    Texto(11, 2, Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO").left(40), comp17);
    Texto(11, 28, avulsa::Cfop(Coluna(n_, "CODIGO_NATUREZA_OPERACAO")), comp20);
    Texto(14, 2, Coluna(n_, "NOME_CLIENTE").left(94), comp17);
    Texto(14, 53, avulsa::DocumentoCliente(n_));
    Texto(14, 73, Coluna(n_, "DATA_EMISSAO"));
    Texto(16, 2, Coluna(n_, "ENDERECO_CLIENTE").left(77), comp17);
    Texto(16, 49, Coluna(n_, "BAIRRO_CLIENTE").left(23), comp17);
    Texto(16, 62, Coluna(n_, "CEP_CLIENTE"));
    Texto(16, 73, Coluna(n_, "DATA_SAIDA"));
    Texto(18, 2, Coluna(n_, "CIDADE_CLIENTE"));
    Texto(18, 38, Coluna(n_, "FONE_CLIENTE"), comp17);
    Texto(18, 49, Coluna(n_, "UF_CLIENTE"));
    Texto(18, 53, Coluna(n_, "TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO")
                                                                  : Coluna(n_, "INSCRICAO_ESTADUAL_CLIENTE"));
}

// Three titles to a row from row 21, with no row limit.
void Impressao::Fatura(double chave) {
    auto t = avulsa::AbreParcelas(a_.owner, chave);
    static const int kColunas[] = {8, 34, 60};
    int linha = 21, k = 0;
    for (; !t->Eof(); t->Next()) {
        // The row advances when a fourth title arrives, not after the third. Five titles put three
        // on row 21 and two on row 22, and exactly three leave row 22 untouched.
        if (k == 3) {
            k = 0;
            ++linha;
        }
        Texto(linha, kColunas[k], Coluna(*t, "data_vencimento"));
        p_.Imp(linha, kColunas[k] + 11, AlinhaDireita(Valor(*t, "VALOR"), 10));
        ++k;
    }
}

// Fills the columns around the description, which TAreasNota prints on the same row after this
// hook returns.
void Impressao::Item(const data::Dataset& i, int linha) {
    // An item with no product code leaves that column blank, while its quantity and values are
    // still printed.
    if (!Nulo(i, "CODIGO_PRODUTO"))
        p_.Imp(linha, 2, PreencheEsquerda(Valor(i, "CODIGO_PRODUTO", QStringLiteral("#####")), 5), comp12);
    Texto(linha, 31, Coluna(i, "CODIGO_NATUREZA_OPERACAO").left(25), comp12);
    Texto(linha, 36, Coluna(i, "CODIGO_CLASSIFICACAO").left(4), comp12);
    Texto(linha, 40, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"), comp12);
    Texto(linha, 44, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3), comp12);
    p_.Imp(linha, 46, PreencheEsquerda(Valor(i, "QUANTIDADE", QStringLiteral("00#.###")), 7), comp12);
    p_.Imp(linha, 55, PreencheEsquerda(Valor(i, "VALOR_UNITARIO"), 9), comp12);
    p_.Imp(linha, 65, PreencheEsquerda(Valor(i, "VALOR_TOTAL"), 10), comp12);
    p_.Imp(linha, 76, Valor(i, "ICMS", QStringLiteral("#0")), comp12);
}

// Fills the tax, total and carrier boxes of a sheet that is not the last. The rows, 47 to 56, are
// those Totais fills on the last sheet, so a box moved there must be moved here too.
void Impressao::Asteriscos() {
    const auto a = [this](int linha, int coluna, int n) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), n)); };
    for (int linha : {47, 49})
        for (int coluna : {2, 20, 36, 50, 67}) a(linha, coluna, 10);
    a(52, 2, 20);
    a(52, 53, 10);
    p_.Imp(52, 63, QStringLiteral("**"));
    a(52, 67, 10);
    a(54, 2, 20);
    a(54, 44, 20);
    p_.Imp(54, 63, QStringLiteral("**"));
    a(54, 67, 10);
    p_.Imp(56, 2, QStringLiteral("**"));
    for (int coluna : {15, 33, 44, 57, 71}) a(56, coluna, 10);
}

// The rows of the observation area, each printed with comp17 but the public-body amount (comp12, marked
// with a leading tab): the ICMS discounted or the reduced-base lines, the additional data, the ICMS-group
// observations.
QStringList Impressao::Observacoes(double chave) {
    QStringList linhas;
    // Kept as a lambda because its place depends on the branch: after the discounted ICMS for a
    // public body, otherwise only when neither of the two queries below returns a row.
    const auto adicionais = [&] {
        if (Nulo(n_, "OBSERVACOES_ADICIONAIS")) return;
        const QString texto = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_ADICIONAIS"));
        if (texto.size() <= 70)
            linhas << texto;
        else
            linhas << avulsa::Pedacos(texto, 70, 4);
    };
    if (Numero(n_, "VENDA_ORGAO_PUBLICO") != 0) {
        // Reduction and discount are both taken from the full item value, not one after the other:
        // 1,000.00 with 10 and 5 percent leaves 850.00, which at 18 gives 153.00. Rounding base
        // times rate before dividing by 100 rounds each item to cents. UNION ALL keeps equal rows,
        // so two identical items both count. The second part adds IPI when RECUPERA_IPI is 1, and
        // the third adds ISS.
        auto q = Abre(QStringLiteral("Q_Icms_Descontado"),
                      QStringLiteral(
                          "SELECT NVL(SUM(ROUND(V.BASE * V.ALIQUOTA) / 100), 0) VALOR_ICMS FROM (\n"
                          "  SELECT I.VALOR_TOTAL - I.VALOR_TOTAL * NVL(I.REDUCAO_BASE_ICMS, 0) / 100 - I.VALOR_TOTAL * D.PERCENTUAL / 100 BASE,\n"
                          "         I.ICMS ALIQUOTA\n"
                          "    FROM VELDA_MAT.ITEM_NOTA_SERVICO I,\n"
                          "         (SELECT NVL(SUM(PERCENTUAL), 0) PERCENTUAL FROM VELDA_MAT.NOTA_SAIDA_DESCONTO\n"
                          "           WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D\n"
                          "   WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                          "     AND EXISTS (SELECT 1 FROM VELDA_FIS.SITUACAO_TRIBUTARIA S\n"
                          "                  WHERE S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA)\n"
                          "  UNION ALL\n"
                          "  SELECT I.VALOR_TOTAL - I.VALOR_TOTAL * D.PERCENTUAL / 100, I.IPI\n"
                          "    FROM VELDA_MAT.ITEM_NOTA_SERVICO I, VELDA.CONFIG_VELDA C,\n"
                          "         (SELECT NVL(SUM(PERCENTUAL), 0) PERCENTUAL FROM VELDA_MAT.NOTA_SAIDA_DESCONTO\n"
                          "           WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D\n"
                          "   WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                          "     AND C.RECUPERA_IPI = 1\n"
                          "     AND I.VALOR_TOTAL > 0\n"
                          "     AND EXISTS (SELECT 1 FROM VELDA_FIS.SITUACAO_TRIBUTARIA S\n"
                          "                  WHERE S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA)\n"
                          "  UNION ALL\n"
                          "  SELECT I.VALOR_TOTAL - I.VALOR_TOTAL * NVL(I.REDUCAO_BASE_ICMS, 0) / 100 - I.VALOR_TOTAL * D.PERCENTUAL / 100,\n"
                          "         I.ISS\n"
                          "    FROM VELDA_MAT.ITEM_NOTA_SERVICO I,\n"
                          "         (SELECT NVL(SUM(PERCENTUAL), 0) PERCENTUAL FROM VELDA_MAT.NOTA_SAIDA_DESCONTO\n"
                          "           WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D\n"
                          "   WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                          "     AND I.ISS > 0\n"
                          "     AND EXISTS (SELECT 1 FROM VELDA_FIS.SITUACAO_TRIBUTARIA S\n"
                          "                  WHERE S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA)) V"),
                      "sequencial_nota_saida", chave);
        // An aggregate without GROUP BY returns one row even for a note with no items, and NVL
        // turns its null into 0, so no end test is needed.
        const double icms = Numero(*q, "VALOR_ICMS");
        if (icms > 0)
            linhas << QLatin1Char('\t') + QStringLiteral("Valor do ICMS descontado R$ ") +
                          rtl::FormatFloat(QStringLiteral("#,###,##0.00"), icms);
        adicionais();
    } else {
        // The EXISTS looks at the note and not at the rate, so either all the note's positive
        // rates come out or none does. Identical pairs of rate and base count once. Rows of 18
        // with 1,000.00, 18 with 500.00 and 12 with 200.00 give 200.00 for 12, then 1,500.00 for
        // 18.
        auto q = Abre(QStringLiteral("Q_Base_Reduzida"),
                      QStringLiteral(
                          "SELECT 'Base Calc.Reduzida' || V.ALIQUOTA || '%.R$' OBSERVACAO, SUM(V.BASE_CALCULO) BASE_CALCULO\n"
                          "  FROM (SELECT DISTINCT T.ALIQUOTA, T.BASE_CALCULO\n"
                          "          FROM VELDA_FIS.TRIBUTACAO_SAIDA T\n"
                          "         WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
                          "           AND T.ALIQUOTA > 0\n"
                          "           AND EXISTS (\n"
                          "               SELECT 1\n"
                          "                 FROM VELDA_MAT.ITEM_NOTA_SERVICO ITEM, VELDA_VEN.PRODUTO PRODUTO,\n"
                          "                      VELDA_VEN.ITEM_GRUPO_ICMS ITEM_GRUPO_ICMS, VELDA_MAT.NOTA_SAIDA NOTA_SAIDA,\n"
                          "                      VELDA_FIN.CLIENTE CLIENTE, VELDA_MAT.ESTADO ESTADO\n"
                          "                WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
                          "                  AND ITEM.REDUCAO_BASE_ICMS > 0\n"
                          "                  AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
                          "                  AND PRODUTO.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO\n"
                          "                  AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
                          "                  AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                          "                  AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
                          "                  AND ESTADO.UF = CLIENTE.UF\n"
                          "                  AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF\n"
                          "                  AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA = ITEM.CODIGO_SITUACAO_TRIBUTARIA\n"
                          "                  AND ITEM_GRUPO_ICMS.REDUCAO > 0)) V\n"
                          " GROUP BY V.ALIQUOTA\n"
                          " ORDER BY V.ALIQUOTA"),
                      "sequencial_nota", chave);
        if (!q->Eof()) {
            // The character 0x1F separates label from amount within one list entry. Nota splits on
            // it and prints the two parts at columns 2 and 29.
            for (; !q->Eof(); q->Next())
                linhas << Coluna(*q, "OBSERVACAO") + QLatin1Char('\x1f') +
                              PreencheEsquerda(Valor(*q, "BASE_CALCULO"), 10);
        } else {
            // Only the presence of a row matters: one item whose product is in PRODUTO, on a note
            // whose client is in CLIENTE, is enough to leave the additional data out.
            auto c = Abre(QStringLiteral("Q_Produto_Cadastrado"),
                          QStringLiteral("SELECT DISTINCT N.SEQUENCIAL_NOTA_SAIDA\n"
                                         "  FROM VELDA_MAT.NOTA_SAIDA N, VELDA_MAT.ITEM_NOTA_SERVICO I, VELDA_VEN.PRODUTO P,\n"
                                         "       VELDA_FIN.CLIENTE C\n"
                                         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
                                         "   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
                                         "   AND P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
                                         "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"),
                          "sequencial_nota", chave);
            if (c->Eof()) adicionais();
        }
    }
    auto g = avulsa::AbreObservacoesGrupoIcms(a_.owner, chave);
    for (; !g->Eof(); g->Next()) linhas << avulsa::Pedacos(TextoEmUmaLinha(Coluna(*g, "OBSERVACAO")), 70, 4);
    return linhas;
}

// Runs last, on whatever sheet is current by then. The service and product totals are summed again
// by query over the note's items, independently of the running totals kept by TAreasNota.
void Impressao::Totais(double chave, bool servicos) {
    const auto caixa = [this](int linha, int coluna, const QString& s) { p_.Imp(linha, coluna, PreencheEsquerda(s, 10)); };
    // A note without services leaves rows 42 and 44 blank. The fechaFolha hook tests the same flag
    // before putting asterisks there.
    if (servicos) {
        auto iss = Abre(QStringLiteral("Q_Iss"),
                        QStringLiteral("SELECT NVL(SUM(NVL(IMPOSTO_DEBITADO, 0)), 0) VALOR_ISS FROM VELDA_FIS.TRIBUTACAO_SAIDA\n"
                                       " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND CODIGO_TIPO_IMPOSTO = 11"),
                        "SEQUENCIAL_NOTA_SAIDA", chave);
        caixa(42, 70, Valor(*iss, "VALOR_ISS"));
        auto total = Abre(QStringLiteral("Q_Total_Servico"),
                          QStringLiteral("SELECT NVL(SUM(VALOR_TOTAL), 0) VALOR_TOTAL_SERVICO FROM VELDA_MAT.ITEM_NOTA_SERVICO\n"
                                         " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'S'"),
                          "Sequencial", chave);
        caixa(44, 70, Valor(*total, "VALOR_TOTAL_SERVICO"));
    }
    auto produtos = Abre(QStringLiteral("Q_Total_Produto"),
                         QStringLiteral("SELECT NVL(SUM(VALOR_TOTAL), 0) VALOR_TOTAL_PRODUTO FROM VELDA_MAT.ITEM_NOTA_SERVICO\n"
                                        " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'P'"),
                         "Sequencial", chave);
    caixa(47, 3, Valor(n_, "BASE_ICMS"));
    caixa(47, 20, Valor(n_, "IMPOSTO_ICMS"));
    caixa(47, 70, Valor(*produtos, "VALOR_TOTAL_PRODUTO"));
    caixa(49, 3, Valor(n_, "FRETE"));
    caixa(49, 36, Valor(n_, "DESPESAS_ACESSORIAS"));
    caixa(49, 50, Valor(n_, "VALOR_TOTAL_IPI"));
    caixa(49, 70, Valor(n_, "VALOR_TOTAL"));
    Texto(52, 2, Coluna(n_, "RAZAO_SOCIAL_TRANSPORTADORA"));
    Texto(52, 50, Coluna(n_, "TIPO_FRETE"));
    Texto(52, 53, Coluna(n_, "PLACA_VEICULO"), comp12);
    Texto(52, 65, DocumentoTransportadora(n_));
    Texto(54, 2, Coluna(n_, "ENDERECO_TRANSPORTADORA"));
    Texto(54, 44, Coluna(n_, "CIDADE_TRANSPORTADORA"));
    Texto(54, 62, Coluna(n_, "UF_TRANSPORTADORA"));
    Texto(54, 66, Coluna(n_, "INSCRICAO_ESTADUAL_TRANSP"));
    Texto(56, 6, Coluna(n_, "QUANTIDADE_VOLUMES"));
    Texto(56, 19, Coluna(n_, "ESPECIE_VOLUMES"));
    Texto(56, 33, Coluna(n_, "MARCA"));
    caixa(56, 56, Valor(n_, "PESO_BRUTO", QStringLiteral("###.00")));
    caixa(56, 70, Valor(n_, "PESO_LIQUIDO", QStringLiteral("###.00")));
}

void Impressao::Nota() {
    const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");
    numero_ = rtl::FormatFloat(QStringLiteral("000000"), a_.numero);
    auto produtos = AbreItensTipo(chave, QStringLiteral("P"));
    auto servicos = AbreItensTipo(chave, QStringLiteral("S"));
    // Read before anything is placed: a failing query leaves no page.
    const QStringList observacoes = Observacoes(chave);

    TFormaAreas forma;
    forma.estiloDescricao = comp12;
    forma.item = [this](formulario::TFormularioNota&, const data::Dataset& i, int linha) { Item(i, linha); };
    TAreasNota areas(p_, forma, *produtos, *servicos);
    // Assigned after areas is built because it captures areas by reference. It closes a sheet that
    // has a successor: asterisks replace the totals, and the note number goes to the foot.
    forma.fechaFolha = [this, &areas] {
        if (areas.comServicos) {
            p_.Imp(42, 70, QStringLiteral("******"));
            p_.Imp(44, 70, QStringLiteral("******"));
        }
        Asteriscos();
        p_.Imp(69, 71, numero_, expandido);
    };
    // The first sheet calls Cabecalho directly, so the server time appears only on further sheets.
    // The titles from Fatura are not repeated there either.
    forma.abreFolha = [this] {
        Cabecalho();
        p_.Imp(18, 74, DataHoraServidor().toString(QStringLiteral("HH:mm:ss")));
    };

    Cabecalho();
    Fatura(chave);
    areas.Percorre();

    // The observation area runs from row 59 to row 68; what does not fit goes on a further sheet.
    int linha = 59;
    for (const QString& o : observacoes) {
        // Ten observations fill rows 59 to 68 and the eleventh changes the sheet. MudaFolha also
        // closes the old sheet and prints the carried totals on both, although no items are left.
        if (linha > 68) {
            areas.MudaFolha();
            linha = 59;
        }
        if (o.startsWith(QLatin1Char('\t'))) {
            p_.Imp(linha, 2, o.mid(1), comp12);
        } else if (o.contains(QLatin1Char('\x1f'))) {
            p_.Imp(linha, 2, o.section(QLatin1Char('\x1f'), 0, 0), comp17);
            p_.Imp(linha, 29, o.section(QLatin1Char('\x1f'), 1), comp17);
        } else if (!o.isEmpty()) {
            p_.Imp(linha, 2, o, comp17);
        }
        // An empty entry prints nothing but still takes its row, so it leaves a blank line between
        // observations.
        ++linha;
    }
    // Printed after the observations so that the body text, like the totals, goes on the last
    // sheet. Two rows of 95 characters hold it, and anything past 190 is not printed.
    const QString corpo = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_CORPO"));
    Texto(36, 2, corpo.left(95), comp12);
    Texto(37, 2, corpo.mid(95, 95), comp12);
    Totais(chave, areas.comServicos);
    Texto(69, 24, Coluna(n_, "NOME_CLIENTE").left(60), comp17);
    p_.Imp(69, 57, PreencheEsquerda(Valor(n_, "VALOR_TOTAL", QStringLiteral("#0.00")), 10));
    // The last sheet does not pass through fechaFolha, so its foot number is printed here, at the
    // same place the hook uses.
    p_.Imp(69, 71, numero_, expandido);
}

}  // namespace

void ImprimeNotaAvulsaFenwal(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaFenwal");
    // At six lines per inch, 72 rows make a sheet 12 inches long. The lowest row printed is 69,
    // the foot.
    layout.pagina.linhas = 72;
    layout.pagina.colunas = 83;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S10cpp;
    layout.pagina.gerenciador = true;
    // The form shows its own preview and prints from its button; the notes are written once printed.
    layout.pagina.preview = true;
    layout.previewProprio = true;
    layout.consulta.orgaoPublico = true;
    // A new Impressao is built for each call, so no number or other state passes from one note to
    // the next.
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [](avulsa::TNotaAvulsa& a) { Impressao(a).Nota(); });
}
