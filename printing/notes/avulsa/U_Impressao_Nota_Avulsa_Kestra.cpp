/*
 * Prints the selected notes on Kestra's form, with products and services walked over the sheets by
 * the shared `areas::TAreasNota`. For each note, `Impressao` opens one query of products and one
 * of services, describes the form's rows, columns and callbacks in a `TFormaAreas`, and lets the
 * walk call back for values, discounts and sheet changes. The header and titles must go out before
 * the walk, and the totals and observations after it, on whatever sheet is then current. Printed
 * notes are then updated with their number and their titles renamed, except those already marked
 * as printed.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Kestra.h"

#include <QDateTime>
#include <memory>
#include <set>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Fenwal.h"
#include "printing/notes/formulario/U_FormularioNota.h"

using textprint::comp12;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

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

// The text filled with spaces to `largura`: on the left for 'D', on the right otherwise; no trim, no cut.
QString CompletaEspacos(const QString& texto, int largura, QChar lado) {
    // A text that is already wide enough comes back whole, so a long value runs into the next
    // column instead of losing digits. Seven characters for a width of ten get three spaces.
    if (texto.size() >= largura) return texto;
    const QString espacos(largura - texto.size(), QLatin1Char(' '));
    return lado == QLatin1Char('D') ? espacos + texto : texto + espacos;
}
QString Direita(const QString& texto, int largura) {
    return CompletaEspacos(texto, largura, QLatin1Char('D'));
}
QString Esquerda(const QString& texto, int largura) {
    return CompletaEspacos(texto, largura, QLatin1Char('E'));
}

// Items of one kind by their numeric key, then one row per distinct discount of a note with such items.
std::unique_ptr<data::Query> AbreItens(double chave, bool produtos) {
    // Discounts carry `ORDEM` 2 and so follow the items, with the percentage under
    // `VALOR_UNITARIO` and the amount under `VALOR_TOTAL`, where `Desconto` reads them. They come
    // only when the note has items of the requested kind, so a query without such items is empty.
    // A note with both kinds gets its discounts in both queries. Unit '0' zeroes the quantity, and
    // for products the unit price as well.
    auto q = std::make_unique<data::Query>(&Data_Base(), produtos ? QStringLiteral("Q_Produtos") : QStringLiteral("Q_Servicos"));
    const QString tipo = produtos ? QStringLiteral("'P'") : QStringLiteral("'S'");
    q->SQL().SetText(
        QStringLiteral("SELECT V.* FROM (\n"
                       "SELECT 1 ORDEM, I.SEQUENCIAL_ITEM_NOTA_SERVICO SEQUENCIA,\n"
                       "       TO_CHAR(I.SEQUENCIAL_ITEM_NOTA_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, I.CODIGO_PRODUTO,\n") +
        (produtos ? QStringLiteral("       LTRIM(I.DESCRICAO) DESCRICAO,\n") : QStringLiteral("       I.DESCRICAO,\n")) +
        QStringLiteral("       DECODE(I.CODIGO_UNIDADE_MEDIDA, '0', 0, I.QUANTIDADE) QUANTIDADE, I.PESO,\n") +
        (produtos ? QStringLiteral("       DECODE(I.CODIGO_UNIDADE_MEDIDA, '0', 0, I.VALOR_UNITARIO) VALOR_UNITARIO,\n")
                  : QStringLiteral("       I.VALOR_UNITARIO,\n")) +
        QStringLiteral("       I.VALOR_TOTAL, I.INSS, I.IRRF, I.ISS, I.IPI, I.ICMS") +
        (produtos ? QStringLiteral(", I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA\n") : QStringLiteral("\n")) +
        QStringLiteral("  FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n"
                       " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                       "   AND I.TIPO = ") + tipo +
        QStringLiteral("\nUNION ALL\n"
                       "SELECT DISTINCT 2, 0, NULL, 'D', NULL,\n"
                       "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO',\n"
                       "              'TR', 'DESCONTO PROMOCIONAL **', NULL),\n"
                       "       0, 0, D.PERCENTUAL, D.VALOR, 0, 0, 0, 0, 0") +
        (produtos ? QStringLiteral(", NULL, NULL\n") : QStringLiteral("\n")) +
        QStringLiteral("  FROM VELDA_MAT.NOTA_SAIDA_DESCONTO D\n"
                       " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                       "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_NOTA_SERVICO X\n"
                       "                WHERE X.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND X.TIPO = ") + tipo +
        QStringLiteral(")) V\n"
                       " ORDER BY V.ORDEM, V.SEQUENCIA"));
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    q->Open();
    return q;
}

// Takes a statement with a single numeric parameter and returns it already open on its first row,
// so callers can test `Eof` straight away. The caller owns the query.
std::unique_ptr<data::Query> Abre(const QString& nome, const QString& sql, const char* parametro, double chave) {
    auto q = std::make_unique<data::Query>(&Data_Base(), nome);
    q->SQL().SetText(sql);
    q->ParamByName(QLatin1String(parametro))->SetAsFloat(chave);
    q->Open();
    return q;
}

// Works on one note through references, so it must not outlive the `TNotaAvulsa` behind it.
// `numero_` is set by `Nota` before any header or stub uses it.
class Impressao {
  public:
    explicit Impressao(avulsa::TNotaAvulsa& a) : a_(a), n_(a.nota), p_(a.p) {}
    void Nota();

  private:
    void Texto(int linha, int coluna, const QString& s) {
        if (!s.isEmpty()) p_.Imp(linha, coluna, s);
    }
    void Cabecalho(int natureza);
    void Fatura(double chave);
    void Item(const data::Dataset& i, int linha);
    void Desconto(const data::Dataset& d, int linha, int colunaPercentual, int colunaValor, int corte);
    void Asteriscos(bool servicos);
    void ObservacaoCorpo(int& linha);
    void Totais(double chave, bool servicos);
    void Observacoes(double chave);

    avulsa::TNotaAvulsa& a_;
    data::Query& n_;
    formulario::TFormularioNota& p_;
    QString numero_;
};

// `natureza` is the number of characters kept of code, hyphen and description together. At 30 the
// text fills columns 1 to 30 and stays clear of the code printed by itself at column 33.
void Impressao::Cabecalho(int natureza) {
    p_.Imp(3, 86, numero_);
    p_.Imp(4, 63, QStringLiteral("XX"));
    Texto(11, 1, (Coluna(n_, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO")).left(natureza));
    Texto(11, 33, Coluna(n_, "CODIGO_NATUREZA_OPERACAO"));
    Texto(14, 2, Coluna(n_, "NOME_CLIENTE"));
    Texto(14, 63, avulsa::DocumentoCliente(n_, false));
    Texto(14, 86, Coluna(n_, "DATA_EMISSAO"));
    Texto(16, 2, Coluna(n_, "ENDERECO_CLIENTE"));
    Texto(16, 49, Coluna(n_, "BAIRRO_CLIENTE"));
    Texto(16, 73, Coluna(n_, "CEP_CLIENTE"));
    Texto(16, 86, Coluna(n_, "DATA_SAIDA"));
    Texto(18, 2, Coluna(n_, "CIDADE_CLIENTE"));
    Texto(18, 45, Coluna(n_, "FONE_CLIENTE"));
    Texto(18, 59, Coluna(n_, "UF_CLIENTE"));
    // The state registration as the database formats it, asked again for every header.
    data::Query ie(&Data_Base(), QStringLiteral("Q_Inscricao"));
    ie.SQL().SetText(QStringLiteral(
        "Select velda.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "));
    // The person type and the UF go along with the registration because the database function
    // takes all three to choose its format.
    ie.ParamByName(QStringLiteral("inscricao"))->SetAsString(Coluna(n_, "INSCRICAO_ESTADUAL_CLIENTE"));
    ie.ParamByName(QStringLiteral("tipo_pessoa"))->SetAsString(Coluna(n_, "TIPO_PESSOA"));
    ie.ParamByName(QStringLiteral("uf"))->SetAsString(Coluna(n_, "UF_CLIENTE"));
    ie.Open();
    Texto(18, 63, Coluna(ie, "INSCRICAO_ESTADUAL_CLIENTE"));
}

// Six titles at most: two rows of three column pairs, with the payment condition.
void Impressao::Fatura(double chave) {
    auto t = Abre(QStringLiteral("Q_Fatura"),
                  QStringLiteral("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
                                 "  FROM VELDA_FIN.TITULO_RECEBER T, VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                                 " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                                 "   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                                 " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"),
                  "SEQUENCIAL_NOTA_SAIDA", chave);
    // Without titles the payment condition is left out too.
    if (t->Eof()) return;
    p_.Imp(21, 1, QStringLiteral("Condicao.:") + Coluna(n_, "DESCRICAO_PAGAMENTO"));
    static const int kData[] = {28, 51, 74};
    for (int k = 0; k < 6 && !t->Eof(); ++k, t->Next()) {
        // The titles fill downwards and then to the right: the first two stand on rows 21 and 22
        // at column 28, the third is back on row 21 at column 51. The amount starts eight columns
        // after the date and is 13 wide, so the first pair ends at column 48.
        const int linha = 21 + k % 2;
        Texto(linha, kData[k / 2], Coluna(*t, "DATA_VENCIMENTO"));
        p_.Imp(linha, kData[k / 2] + 8, Direita(Valor(*t, "VALOR"), 13));
    }
}

// Prints the values of a product row; its description is printed by the walk through `peca`. An
// item without a product code leaves that column blank.
void Impressao::Item(const data::Dataset& i, int linha) {
    if (!Nulo(i, "CODIGO_PRODUTO")) p_.Imp(linha, 1, Direita(Valor(i, "CODIGO_PRODUTO", QStringLiteral("######")), 6));
    Texto(linha, 57, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    // Three characters fill columns 62 to 64; a fourth would fall under the quantity at 65.
    Texto(linha, 62, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3));
    p_.Imp(linha, 65, Direita(Valor(i, "QUANTIDADE", QStringLiteral("00#.###")), 7));
    p_.Imp(linha, 74, Direita(Valor(i, "VALOR_UNITARIO", QStringLiteral("###,##0.0000")), 10));
    p_.Imp(linha, 84, Direita(Valor(i, "VALOR_TOTAL"), 10));
    p_.Imp(linha, 95, Direita(Valor(i, "ICMS", QStringLiteral("#0")), 2));
}

// Serves both areas, which differ in columns and in the cut. A `corte` of 0 keeps the whole
// description; with 36 the text is cut and then padded to 38, ending at column 45.
void Impressao::Desconto(const data::Dataset& d, int linha, int colunaPercentual, int colunaValor, int corte) {
    QString descricao = TiraAcentos(TextoEmUmaLinha(Coluna(d, "DESCRICAO")));
    if (corte > 0) descricao = Esquerda(descricao.left(corte), 38);
    Texto(linha, 8, descricao);
    p_.Imp(linha, colunaPercentual, Direita(Valor(d, "VALOR_UNITARIO", QStringLiteral("##0.00%")), 10));
    p_.Imp(linha, colunaValor, Direita(Valor(d, "VALOR_TOTAL"), 10));
}

// For sheets that go on: marks the boxes that `Totais` fills on the last one, at the same rows and
// columns. The two service boxes are marked only for a note with services, as `Totais` leaves them
// empty otherwise.
void Impressao::Asteriscos(bool servicos) {
    const auto a = [this](int linha, int coluna, int n) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), n)); };
    if (servicos) {
        a(48, 86, 6);
        a(53, 86, 6);
    }
    for (int linha : {58, 60})
        for (int coluna : {8, 24, 50, 70, 82}) a(linha, coluna, 6);
    a(63, 4, 16);
    a(63, 56, 1);
    a(63, 60, 8);
    a(63, 75, 8);
    a(65, 4, 16);
    a(65, 48, 16);
    a(65, 70, 2);
    a(65, 75, 9);
    a(67, 10, 3);
    a(67, 20, 5);
    a(67, 72, 7);
    a(67, 85, 7);
}

// The body observation from the row after `linha` (four rows down for a long one), 90 characters a row.
void Impressao::ObservacaoCorpo(int& linha) {
    // `linha` is changed for the caller and ends on the first row of the text, not after its last.
    // From row 30, a text of 60 characters prints on row 31 and one of 120 starts on row 34.
    // Exactly 90 characters still count as short, and an empty text moves the row by one without
    // printing.
    const QString texto = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_CORPO"));
    linha += texto.size() > 90 ? 4 : 1;
    if (texto.size() <= 90) {
        Texto(linha, 7, texto);
        return;
    }
    int r = linha;
    for (const QString& pedaco : avulsa::Pedacos(texto, 90, 4)) p_.Imp(r++, 7, pedaco);
}

void Impressao::Totais(double chave, bool servicos) {
    if (servicos) {
        // A sum without grouping returns one row even when nothing matches, and `NVL` turns its
        // null into 0, so the result is read without testing `Eof`.
        auto total = Abre(QStringLiteral("Q_Total_Servico"),
                          QStringLiteral("SELECT NVL(SUM(valor_total), 0) VALOR_TOTAL_SERVICO FROM VELDA_MAT.ITEM_NOTA_SERVICO\n"
                                         " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'S'"),
                          "Sequencial", chave);
        p_.Imp(53, 84, Direita(Valor(*total, "VALOR_TOTAL_SERVICO"), 10));
        auto iss = Abre(QStringLiteral("Q_Iss"),
                        QStringLiteral("SELECT NVL(SUM(NVL(IMPOSTO_DEBITADO,0)), 0) VALOR_ISS FROM VELDA_FIS.TRIBUTACAO_SAIDA\n"
                                       " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND CODIGO_TIPO_IMPOSTO = 11"),
                        "SEQUENCIAL_NOTA_SAIDA", chave);
        p_.Imp(48, 84, Direita(Valor(*iss, "VALOR_ISS"), 10));
    }
    auto produtos = Abre(QStringLiteral("Q_Total_Produto"),
                         QStringLiteral("SELECT NVL(SUM(valor_total), 0) VALOR_TOTAL_PRODUTO FROM VELDA_MAT.ITEM_NOTA_SERVICO\n"
                                        " WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND TIPO = 'P'"),
                         "Sequencial", chave);
    const QString zero = QStringLiteral("0,00");
    // From here the amounts are not padded: they start at their column, whereas the service totals
    // above end at a fixed one.
    p_.Imp(58, 8, Valor(n_, "BASE_ICMS"));
    p_.Imp(58, 24, Valor(n_, "IMPOSTO_ICMS"));
    p_.Imp(58, 50, zero);
    p_.Imp(58, 70, zero);
    p_.Imp(58, 82, Valor(*produtos, "VALOR_TOTAL_PRODUTO"));
    p_.Imp(60, 8, Valor(n_, "FRETE"));
    p_.Imp(60, 24, zero);
    p_.Imp(60, 50, Valor(n_, "DESPESAS_ACESSORIAS"));
    p_.Imp(60, 70, Valor(n_, "VALOR_TOTAL_IPI"));
    p_.Imp(60, 82, Valor(n_, "VALOR_TOTAL"));
    Texto(63, 4, Coluna(n_, "RAZAO_SOCIAL_TRANSPORTADORA"));
    Texto(63, 56, Coluna(n_, "TIPO_FRETE"));
    Texto(63, 60, Coluna(n_, "PLACA_VEICULO"));
    Texto(63, 75, Coluna(n_, "CGC_TRANSPORTADORA"));
    Texto(65, 4, Coluna(n_, "ENDERECO_TRANSPORTADORA"));
    Texto(65, 48, Coluna(n_, "CIDADE_TRANSPORTADORA"));
    Texto(65, 70, Coluna(n_, "UF_TRANSPORTADORA"));
    Texto(65, 75, Coluna(n_, "INSCRICAO_ESTADUAL_TRANSP"));
    Texto(67, 10, Coluna(n_, "QUANTIDADE_VOLUMES"));
    Texto(67, 20, Coluna(n_, "ESPECIE_VOLUMES"));
    // The mask has no compulsory digit before the decimals, so a weight below 1 prints without a
    // leading zero.
    p_.Imp(67, 72, Valor(n_, "PESO_BRUTO", QStringLiteral("###.000")));
    p_.Imp(67, 85, Valor(n_, "PESO_LIQUIDO", QStringLiteral("###.000")));
}

// The observation block from row 70, then the observations by nature of operation below it.
void Impressao::Observacoes(double chave) {
    auto grupos = Abre(QStringLiteral("Q_Observacao"),
                       QStringLiteral("SELECT DISTINCT IG.OBSERVACAO\n"
                                      "  FROM VELDA_VEN.ITEM_GRUPO_ICMS IG, VELDA_MAT.NOTA_SAIDA N\n"
                                      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :p_sequencial_nota_saida\n"
                                      "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                      "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n"
                                      "                WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"),
                       "p_sequencial_nota_saida", chave);
    QStringList textos;
    for (; !grupos->Eof(); grupos->Next()) textos << TextoEmUmaLinha(Coluna(*grupos, "OBSERVACAO"));
    QString texto = textos.join(QLatin1Char('/'));
    // The note's additional observations are a substitute for the ICMS-group texts, used when the
    // query returned no row at all; a row with an empty text already keeps them out.
    if (textos.isEmpty() && !Nulo(n_, "OBSERVACOES_ADICIONAIS")) texto = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_ADICIONAIS"));
    int linha = 70;
    if (!texto.isEmpty()) {
        // Up to 48 characters go on one row in the form's normal font. A longer text is compressed
        // into pieces of 45, 45, 45 and 42, so 177 characters at most: one of 100 takes rows 70 to
        // 72 and leaves `linha` at 73 for the texts below.
        if (texto.size() <= 48) {
            p_.Imp(linha++, 7, texto);
        } else {
            static const int kInicio[] = {0, 45, 90, 135};
            static const int kTamanho[] = {45, 45, 45, 42};
            for (int k = 0; k < 4 && texto.size() > kInicio[k]; ++k) p_.Imp(linha++, 7, texto.mid(kInicio[k], kTamanho[k]), comp12);
        }
    }
    // Only optional remarks: a failing query leaves them out and the note goes on.
    try {
        // Continues at the row left by the block above. If the query fails part of the way, the
        // rows already placed remain.
        auto natureza = Abre(QStringLiteral("Q_Observacao_Natureza"),
                             QStringLiteral("SELECT DISTINCT O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO\n"
                                            "  FROM VELDA_MAT.OBSERVACAO_IMPOSTO O\n"
                                            " WHERE EXISTS (SELECT 1 FROM VELDA_FIS.TRIBUTACAO_SAIDA T\n"
                                            "                WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                                            "                  AND T.CODIGO_NATUREZA_OPERACAO = O.SEQUENCIAL_NATUREZA_OPERACAO\n"
                                            "                  AND T.CODIGO_TIPO_IMPOSTO = O.CODIGO_TIPO_IMPOSTO)"),
                             "sequencial_nota_saida", chave);
        for (; !natureza->Eof(); natureza->Next()) {
            const QString o = TextoEmUmaLinha(Coluna(*natureza, "OBSERVACAO"));
            static const int kInicio[] = {0, 46, 92, 138, 184};
            static const int kTamanho[] = {46, 46, 46, 46, 25};
            // At most 209 characters of each remark print, in four pieces of 46 and one of 25. A
            // piece starting past the end is empty and takes no row, so 60 characters use two rows
            // and the next remark follows directly.
            for (int k = 0; k < 5; ++k) {
                const QString pedaco = o.mid(kInicio[k], kTamanho[k]);
                if (!pedaco.isEmpty()) p_.Imp(linha++, 7, pedaco);
            }
        }
    } catch (const std::exception&) {
    }
}

void Impressao::Nota() {
    const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");
    numero_ = rtl::FormatFloat(QStringLiteral("000000"), a_.numero);
    auto produtos = AbreItens(chave, true);
    auto servicos = AbreItens(chave, false);
    // The service query returns discounts only when the note has service items, so a first row
    // here proves that there are services and not just discounts.
    const bool comServicos = !servicos->Eof();
    // Decides where the body observation goes: under the products when there are some, otherwise
    // in the service area. With neither it is a null character and the observation is not printed.
    const QChar primeiro = !produtos->Eof() ? QLatin1Char('P') : comServicos ? QLatin1Char('S') : QChar();
    // Accents are removed before padding, so the width is counted on the text that prints. Pieces
    // of up to 45 characters pass uncut, as 38 is a minimum.
    const auto peca = [](const QString& t) { return Esquerda(TiraAcentos(t), 38); };

    // `TAreasNota` keeps a reference to this object, so it must stay alive until `Percorre` has
    // returned.
    areas::TFormaAreas forma;
    forma.linhaProdutos = 26;
    forma.linhaServicos = 42;
    forma.colunaDescricao = 8;
    forma.larguraDescricao = 45;
    forma.larguraPeca = 45;
    forma.pecas = 4;
    forma.peca = peca;
    forma.colunaServico = 5;
    forma.larguraServico = 45;
    forma.estiloServico = {};
    forma.pecaServico = [peca](const QString& t, bool) { return peca(t); };
    forma.linhasProduto = 12;
    // Thirteen lines from row 42 reach row 54, sharing rows 48 and 53 with the tax and the service
    // total. They do not collide, as a service's values end at column 83 and those totals start at
    // 84.
    forma.linhasServico = 13;
    forma.paraNaUltimaLinha = false;
    forma.linhaIrrf = false;
    forma.colunaTransporteProduto = 2;
    forma.colunaTransporteServico = 2;
    forma.item = [this](formulario::TFormularioNota&, const data::Dataset& i, int linha) { Item(i, linha); };
    forma.servico = [this](formulario::TFormularioNota&, const data::Dataset& s, int linha) {
        p_.Imp(linha, 50, Direita(Valor(s, "QUANTIDADE", QStringLiteral("00#.###")), 7));
        p_.Imp(linha, 65, Direita(Valor(s, "VALOR_UNITARIO", QStringLiteral("###,##0.0000")), 10));
        p_.Imp(linha, 74, Direita(Valor(s, "VALOR_TOTAL"), 10));
    };
    // Discounts go to the service area when the note has services; their product row then stays empty.
    forma.especial = [](const data::Dataset& d) { return Coluna(d, "TIPO") == QLatin1String("D"); };
    // Both queries bring the discounts of a note with products and services; printing them here as
    // well would show them twice.
    forma.produtoEspecial = [this, comServicos](const data::Dataset& d, int linha) {
        if (!comServicos) Desconto(d, linha, 74, 84, 0);
    };
    // One row below the service row received, with the percentage and amount under the unit price
    // and total of the services.
    forma.servicoEspecial = [this](const data::Dataset& d, int linha) { Desconto(d, linha + 1, 65, 74, 36); };
    areas::TAreasNota areas(p_, forma, *produtos, *servicos);
    // Set after `areas` is built because it captures that object; the walk still sees it, since it
    // holds `forma` by reference. `ObservacaoCorpo` moves the walk's own service row, so whatever
    // is printed next in that area starts from the new row.
    forma.aposServicos = [this, &areas, primeiro] {
        if (primeiro == QLatin1Char('S')) ObservacaoCorpo(areas.linhaServico);
    };
    // Covers what the closing steps of `Nota` write on the last sheet: the boxes of `Totais` and
    // the number in the stub.
    forma.fechaFolha = [this, comServicos] {
        Asteriscos(comServicos);
        p_.Imp(84, 87, numero_);
    };
    forma.abreFolha = [this] { Cabecalho(25); };

    Cabecalho(30);
    Fatura(chave);
    areas.Percorre();
    // Needs the row the walk stopped at, so it can only come after `Percorre`.
    if (primeiro == QLatin1Char('P')) ObservacaoCorpo(areas.linhaProduto);
    Totais(chave, comServicos);
    Observacoes(chave);
    p_.Imp(84, 87, numero_);
}

}  // namespace

void ImprimeNotaAvulsaKestra(ui::Component* owner, textprint::TRDprint* rd) {
    // The notes printed before the run: printed again, never written.
    auto impressas = std::make_shared<std::set<double>>();
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaKestra");
    layout.dialogo = true;
    layout.setup = false;
    layout.pagina.linhas = 88;
    layout.pagina.colunas = 166;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S12cpp;
    layout.pagina.preview = true;
    layout.previewProprio = true;
    layout.consulta.nomeSoEntidade = true;
    // Written as subqueries, so a note without a payment condition still comes, with a null
    // description. `Fatura` prints `DESCRICAO_PAGAMENTO`.
    layout.consulta.colunasExtras = {
        QStringLiteral("(SELECT CP.DESCRICAO FROM VELDA_VEN.CONDICAO_PAGAMENTO CP\n"
                       "         WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO) DESCRICAO_PAGAMENTO"),
        QStringLiteral("(SELECT EC.DESCRICAO FROM VELDA_FIN.ESPECIE_COBRANCA EC\n"
                       "         WHERE EC.ID_ESPECIE_COBRANCA = NOTA_SAIDA.ID_ESPECIE_COBRANCA) DESCRICAO_ESPECIE_COBRANCA")};
    layout.antesDeFechar = [](textprint::TRDprint& r) { r.Tag = 0; };
    layout.blocoProprio = [impressas](double chave, double numero) {
        if (impressas->count(chave)) return;
        data::Query q(&Data_Base(), QStringLiteral("Q_Atualiza_Nota"));
        // Both updates and the commit run in one block, so the note's number and its titles change
        // together. What follows the first '-' of a title is kept: with number 1234, a title
        // "500-2" becomes "1234-2" and "500" becomes "1234".
        q.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = :nota\n"
            "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
            // A title without '-' takes the number alone.
            "  UPDATE VELDA_FIN.TITULO_RECEBER T\n"
            "     SET NUMERO_TITULO = TO_CHAR(:nota)||DECODE(VELDA.POS(T.NUMERO_TITULO,'-'), 0, NULL,\n"
            "         SUBSTR(T.NUMERO_TITULO,VELDA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)))\n"
            "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
            "           FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
            "          WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida);\n"
            "  COMMIT;\n"
            "END;"));
        q.ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
        q.ExecSQL();
    };
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [impressas](avulsa::TNotaAvulsa& a) {
        // The status is looked at before printing, while the row still shows how the note stood
        // when it was selected.
        if (a.nota.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("I"))
            impressas->insert(a.nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
        Impressao(a).Nota();
    });
}
