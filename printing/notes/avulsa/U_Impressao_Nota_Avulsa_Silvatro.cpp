/*
 * Prints stand-alone notes on three variants of one form, with TForma selecting the settings that
 * Tabela holds for each. Imprime fills in the page, numbering and note query, then hands them to
 * avulsa::ImprimeNotasAvulsas with a callback that builds a fresh Impressao for a note. Nota reads
 * the items into memory, prints the head, walks the items row by row and ends with body text,
 * totals and footer. LinhaProduto and LinhaServico share the row counters and running total and
 * call MudaFolha when their area is full, so a sheet can turn inside an item. Itens must run
 * before Rodape, which reads the lote_ flag it raises.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Silvatro.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/U_Biblioteca.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Priveo.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Xavelo.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "platform/rtl/Relogio.h"

using textprint::comp12;
using textprint::comp17;

namespace silvatro {
namespace {

// Default mask of Valor: the 0 before the separator keeps a digit there, so a zero amount prints
// as zero with two decimals instead of a blank.
const QString kValor = QStringLiteral("###,###,##0.00");
// To the database this is a plain SQL comment, so it changes no result. Only the Silvatro form's
// queries carry it; the Empresa3 and Empresa7 queries go without.
const QString kMarca = QStringLiteral("/*PRG #6418*/");

// What one form differs by.
struct Forma {
    QString nome;
    bool empresa7 = false, empresa3 = false;
    int deslocamento = 0;  // every form row printed this many lines higher
    // First row plus capacity gives the row of the carry line: 22 + 13 = 35 for Silvatro, 19 + 19
    // = 38 for Empresa7, 22 + 8 = 30 for Empresa3. Corpo's start row is chosen to follow these
    // areas, so changing a value here means checking Corpo as well.
    int capacidade = 13, primeiraLinha = 22;
    int colunaTransporte = 1;  // the brought-forward line
    // Read by MudaFolha alone, so the number goes on row 63 of a sheet that is being left, not on
    // the last sheet.
    bool numeroNoCanhoto = true;
    int colunaData = 86;
};

// The settings are function-local statics, built once and alive until the program ends. That
// lifetime is what lets Impressao and the callback in Imprime keep plain references to them. Any
// value other than Empresa7 or Empresa3 gets the Silvatro settings.
const Forma& Tabela(TForma t) {
    static const Forma silvatro = [] {
        Forma f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaSilvatro");
        return f;
    }();
    static const Forma empresa7 = [] {
        Forma f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaSilvatroEmpresa7");
        f.empresa7 = true;
        f.deslocamento = 1;
        f.capacidade = 19;
        f.primeiraLinha = 19;
        f.colunaTransporte = 28;
        f.numeroNoCanhoto = false;
        f.colunaData = 85;
        return f;
    }();
    static const Forma empresa3 = [] {
        Forma f;
        f.nome = QStringLiteral("ImprimeNotaAvulsaSilvatroEmpresa3");
        f.empresa3 = true;
        f.deslocamento = 1;
        f.capacidade = 8;
        f.colunaData = 87 - 2;
        return f;
    }();
    switch (t) {
        case TForma::Empresa7: return empresa7;
        case TForma::Empresa3: return empresa3;
        default: return silvatro;
    }
}

QString Coluna(const data::Dataset& d, const char* nome) { return d.FieldByName(QLatin1String(nome))->AsString(); }
double Numero(const data::Dataset& d, const char* nome) { return d.FieldByName(QLatin1String(nome))->AsFloat(); }
bool Nulo(const data::Dataset& d, const char* nome) { return d.FieldByName(QLatin1String(nome))->IsNull(); }
QString Valor(const data::Dataset& d, const char* nome, const QString& mascara = kValor) {
    return rtl::FormatFloat(mascara, Numero(d, nome));
}
QString Limpo(const QString& s) { return LimpaCaracteresEspeciais(s); }
// The workstation's time as the header shows it.
QString Hora() { return rtl::TimeToStr(RelogioLocal ? RelogioLocal() : rtl::AgoraLocal()); }

// The packaging declaration, its last piece the installation's return place for empty packages.
QString Declaracao() {
    return QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar ") +
           QStringLiteral("os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor.") +
           QStringLiteral("Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
           LeConfiguracaoInstalacao("CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM", QStringLiteral("Silvatro"),
                                    QStringLiteral("LocalDevolucaoEmbalagem"));
}

// Slices by fixed positions, so the column must hold bare digits. For person type J,
// 12345678000195 becomes 12.345.678/0001-95; any other type is cut as 3-3-3-2, so 12345678909
// becomes 123.456.789-09. An empty document stays empty, which keeps lone punctuation off the
// form.
QString Documento(const data::Dataset& n) {
    const QString d = Coluna(n, "CGC_CLIENTE");
    if (d.isEmpty()) return QString();
    if (Coluna(n, "TIPO_PESSOA") == QLatin1String("J"))
        return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) +
               QLatin1Char('-') + d.mid(12, 2);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
}

// One item as the sheet walk sees it.
struct Item {
    // Set on the Empresa3 form only; on the other two every item goes through the product area,
    // whatever its TIPO.
    bool servico = false;
    double valor = 0;
    QStringList descricao;  // its rows (the first beside the values)
    QStringList observacao;
    // Pairs of print column and text, all placed on the item's first row.
    std::vector<std::pair<int, QString>> colunas;
};

// Holds references to the note, its query, the form and the settings, so it must not outlive the
// callback that creates it. The counters, total_ and lote_ start from their initial values and
// Nota does not clear all of them, so one object prints one note.
class Impressao {
  public:
    Impressao(avulsa::TNotaAvulsa& a, const Forma& f) : a_(a), n_(a.nota), p_(a.p), f_(f) {}
    void Nota();

  private:
    // Skips empty text, so an empty field makes no print call. Code that calls p_.Imp directly
    // bypasses this check.
    void Imp(int linha, int coluna, const QString& texto, textprint::TFonte estilo = {}) {
        if (!texto.isEmpty()) p_.Imp(linha, coluna, texto, estilo);
    }
    void Texto(int linha, int coluna, const char* campo, bool limpa = false) {
        const QString t = Coluna(n_, campo);
        Imp(linha, coluna, limpa ? Limpo(t) : t);
    }
    std::vector<Item> Itens(double chave);
    void Cabecalho(bool primeira);
    void Titulos(double chave);
    QString Inscricao();
    void Asteriscos();
    void MudaFolha();
    void LinhaProduto(const std::function<void(int)>& imprime);
    void LinhaServico(const std::function<void(int)>& imprime);
    void Corpo();
    void Totais();
    void Rodape(double chave);

    avulsa::TNotaAvulsa& a_;
    data::Query& n_;
    formulario::TFormularioNota& p_;
    const Forma& f_;
    // The walk: the next product row, the next service row, product rows on this sheet, the brought-
    // forward line printed, the amount printed so far, product rows still to come.
    int linha_ = 0, servico_ = 34, naFolha_ = 0, transporte_ = 0, restantes_ = 0;
    double total_ = 0;
    // Raised by Itens when an item has a product observation and its material has
    // UTILIZA_LOTE_VALIDADE set to S. A single such item is enough to change what Rodape prints
    // for the whole note.
    bool lote_ = false;
};

// Turns the note's items into ready-to-print rows, so that Nota has only to place them and sheet
// changes never touch the query. Widths, columns and cleaning of special characters depend on the
// form.
std::vector<Item> Impressao::Itens(double chave) {
    data::Query i(&Data_Base(), QStringLiteral("Q_Item_Nota"));
    // Unit code '0' makes quantity and unit price come back as 0 while the total stays as stored.
    // The left joins keep items that have no product, material or line. Empresa3 sorts by TIPO
    // first, which puts P before S, so all its products are printed before the services.
    i.SQL().SetText(
        (f_.empresa7 || f_.empresa3 ? QStringLiteral(" SELECT ") : QStringLiteral(" SELECT ") + kMarca + QLatin1Char(' ')) +
        QStringLiteral("NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
                       "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
                       "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.VALOR_UNITARIO) VALOR_UNITARIO, NS.VALOR_TOTAL,\n"
                       "       NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n"
                       "       NS.CODIGO_UNIDADE_MEDIDA UNIDADE, P.OBSERVACAO, M.UTILIZA_LOTE_VALIDADE, NS.TIPO,\n"
                       "       L.DESCRICAO NOME_LINHA\n"
                       "  FROM VELDA_MAT.ITEM_NOTA_SERVICO NS\n"
                       "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = NS.CODIGO_PRODUTO\n"
                       "  LEFT JOIN VELDA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                       "  LEFT JOIN VELDA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
                       " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n") +
        (f_.empresa3 ? QStringLiteral(" ORDER BY TIPO, SEQUENCIAL_ITEM_NOTA_SERVICO")
                     : QStringLiteral(" ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO")));
    i.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(chave);
    i.Open();
    std::vector<Item> itens;
    for (; !i.Eof(); i.Next()) {
        Item it;
        it.valor = Numero(i, "VALOR_TOTAL");
        it.servico = f_.empresa3 && Coluna(i, "TIPO") == QLatin1String("S");
        // On Empresa3 an item whose TIPO is neither P nor S gets no description and no columns,
        // yet Nota still gives it one blank row and adds its value.
        const bool produto = !f_.empresa3 || Coluna(i, "TIPO") == QLatin1String("P");
        if (it.servico) {
            const QString t = TextoEmUmaLinha(Coluna(i, "DESCRICAO"));
            // The length is tested before cleaning, and a longer text always yields three entries,
            // the last taking up to 200 characters. If 100 characters remain after cleaning, the
            // entries hold 68, 32 and 0, and the empty one still uses up a service row.
            if (t.size() <= 68) {
                it.descricao << t;
            } else {
                const QString l = Limpo(t);
                it.descricao << l.mid(0, 68) << l.mid(68, 68) << l.mid(136, 200);
            }
        } else if (produto) {
            const int largura = f_.empresa7 ? 40 : 36;
            const QString d = TextoEmUmaLinha(Limpo(Coluna(i, "DESCRICAO")));
            it.descricao << d.left(largura);
            // At most five rows, so text beyond 180 characters (200 on Empresa7) is dropped. With
            // width 36, a 90-character description gives rows of 36, 36 and 18, because 90 is more
            // than 72 but not more than 108.
            for (int k = 1; k < 5 && d.size() > k * largura; ++k) it.descricao << d.mid(k * largura, largura);
            const auto pad = [](const QString& s, int n) { return AlinhaDireita(s, n); };
            if (f_.empresa7) {
                it.colunas = {{57, pad(Valor(i, "QUANTIDADE", QStringLiteral("00#.###")), 7)},
                              {69, pad(Valor(i, "VALOR_UNITARIO", QStringLiteral("###,##0.0000")), 8)},
                              {81, pad(Valor(i, "VALOR_TOTAL"), 10)}};
            } else {
                // Items without a product code leave column 1 blank, since a null read as a number
                // could not be told from a real code.
                if (!Nulo(i, "CODIGO_PRODUTO"))
                    it.colunas.push_back({1, pad(Valor(i, "CODIGO_PRODUTO", QStringLiteral("#####")), 5)});
                it.colunas.push_back({48, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA")});
                it.colunas.push_back({52, Coluna(i, "CODIGO_UNIDADE_MEDIDA").left(3)});
                it.colunas.push_back({53, pad(Valor(i, "QUANTIDADE", QStringLiteral("00#.###")), 7)});
                it.colunas.push_back({65, pad(Valor(i, "VALOR_UNITARIO", QStringLiteral("###,##0.0000")), 8)});
                it.colunas.push_back({79, pad(Valor(i, "VALOR_TOTAL"), 10)});
                it.colunas.push_back({94, Valor(i, "ICMS", QStringLiteral("#0"))});
            }
        }
        if (!Nulo(i, "OBSERVACAO")) {
            const QString o = Coluna(i, "OBSERVACAO");
            const bool limpa = f_.empresa7 || f_.empresa3;
            // Two rows at most: the first 55 characters, then up to 100 more, so anything after
            // character 155 is lost. The cut comes before the cleaning, so the split position
            // refers to the stored text.
            it.observacao << (limpa ? Limpo(o.left(55)) : o.left(55));
            if (o.size() > 55) it.observacao << (limpa ? Limpo(o.mid(55, 100)) : o.mid(55, 100));
            if (Coluna(i, "UTILIZA_LOTE_VALIDADE") == QLatin1String("S")) lote_ = true;
        }
        itens.push_back(it);
    }
    return itens;
}

// Lets the database function format the customer's registration from the person type and state.
// Selecting from DUAL returns exactly one row, which is why the column is read without testing
// Eof.
QString Impressao::Inscricao() {
    data::Query q(&Data_Base(), QStringLiteral("Q_Inscricao"));
    q.SQL().SetText(f_.empresa7 || f_.empresa3
                        ? QStringLiteral("Select velda.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL ")
                        : QStringLiteral("Select /*PRG #6418*/ velda.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) "
                                         "INSCRICAO_ESTADUAL_CLIENTE From DUAL "));
    q.ParamByName(QStringLiteral("inscricao"))->SetAsString(Coluna(n_, "INSCRICAO_ESTADUAL_CLIENTE"));
    q.ParamByName(QStringLiteral("tipo_pessoa"))->SetAsString(Coluna(n_, "TIPO_PESSOA"));
    q.ParamByName(QStringLiteral("uf"))->SetAsString(Coluna(n_, "UF_CLIENTE"));
    q.Open();
    return Coluna(q, "INSCRICAO_ESTADUAL_CLIENTE");
}

// Prints the head for the first sheet and, through MudaFolha, for later ones. Empresa7 prints the
// same head each time and ignores the argument. On the other forms a later sheet gains the note
// number and loses the state registration and, on Empresa3, the time.
void Impressao::Cabecalho(bool primeira) {
    const bool limpa = f_.empresa7 || f_.empresa3;
    if (f_.empresa7) {
        Imp(9, 2, Limpo(Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO").left(25)));
        Texto(9, 30, "CODIGO_NATUREZA_OPERACAO");
        Texto(12, 2, "NOME_CLIENTE", true);
        Imp(12, 62, Documento(n_));
        Texto(12, 85, "DATA_EMISSAO");
        Texto(14, 2, "ENDERECO_CLIENTE", true);
        Texto(14, 53, "BAIRRO_CLIENTE", true);
        Texto(14, 71, "CEP_CLIENTE");
        Texto(14, 85, "DATA_SAIDA");
        Texto(16, 2, "CIDADE_CLIENTE", true);
        Texto(16, 39, "FONE_CLIENTE");
        Texto(16, 58, "UF_CLIENTE");
        Imp(16, 63, Inscricao());
        Imp(16, 86, Hora());
        return;
    }
    Imp(2, 63, QStringLiteral("XX"));
    if (primeira) {
        const QString natureza = Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO").left(25);
        Imp(7, 1, limpa ? Limpo(natureza) : natureza);
    } else {
        Imp(2, 86, rtl::FormatFloat(QStringLiteral("000000"), a_.numero));
        // The cut to 25 characters is made after the code and hyphen are joined on, so the
        // description has that much less room than on the first sheet.
        Imp(7, 1, (Coluna(n_, "CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO")).left(25));
    }
    Texto(7, 33, "CODIGO_NATUREZA_OPERACAO");
    Texto(10, 2, "NOME_CLIENTE", limpa);
    Imp(10, 63, Documento(n_));
    Texto(10, f_.colunaData, "DATA_EMISSAO");
    Texto(12, 2, "ENDERECO_CLIENTE", limpa);
    Texto(12, 48, "BAIRRO_CLIENTE", limpa);
    Texto(12, 73, "CEP_CLIENTE");
    Texto(12, f_.colunaData, "DATA_SAIDA");
    Texto(14, 2, "CIDADE_CLIENTE", limpa);
    Texto(14, 45, "FONE_CLIENTE");
    Texto(14, 59, "UF_CLIENTE");
    if (primeira) {
        Imp(14, 63, Inscricao());
        if (f_.empresa3) Imp(14, f_.colunaData, Hora());
    }
}

// Four titles at most, two a column pair.
void Impressao::Titulos(double chave) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Titulos"));
    q.SQL().SetText(QStringLiteral(" SELECT ") + (f_.empresa3 ? QString() : kMarca + QLatin1Char(' ')) +
                    QStringLiteral("T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR\n"
                                   " FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_FIN.TITULO_RECEBER T \n"
                                   " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER \n"
                                   " AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA \n"
                                   " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO  "));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    q.Open();
    // Titles fill the left pair of rows before the right one: the first goes to row 17 and the
    // second to row 18 at column 2, the third and fourth to the same rows at column 50. The query
    // sorts by due date, so with six titles the two latest are not shown.
    static const int linhas[] = {17, 18, 17, 18};
    static const int colunas[][3] = {{2, 17, 31}, {2, 17, 31}, {50, 65, 78}, {50, 65, 78}};
    for (int k = 0; k < 4 && !q.Eof(); ++k, q.Next()) {
        Imp(linhas[k], colunas[k][0], Coluna(q, "NUMERO_TITULO"));
        Imp(linhas[k], colunas[k][1], Coluna(q, "DATA_VENCIMENTO"));
        Imp(linhas[k], colunas[k][2], AlinhaDireita(Valor(q, "VALOR"), 15));
    }
}

// Stars out the tax, total and carrier fields of a sheet that is not the last. The rows are those
// Totais writes to (42 to 51, or 44 to 51 on Empresa7), so a field moved there has to be moved
// here too.
void Impressao::Asteriscos() {
    const auto a = [this](int linha, int coluna, int quantos) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), quantos)); };
    if (f_.empresa7) {
        a(44, 2, 10), a(44, 19, 10), a(44, 72, 19);
        a(47, 2, 40), a(47, 56, 1), a(47, 59, 10), a(47, 76, 12);
        a(49, 2, 40), a(49, 50, 21), a(49, 73, 2), a(49, 76, 13);
        a(51, 2, 7), a(51, 12, 7), a(51, 70, 10), a(51, 85, 10);
        return;
    }
    if (f_.empresa3) a(36, 82, 5), a(38, 82, 5);
    for (int linha : {42, 44})
        for (int coluna : {8, 24, 50, 70, 82}) a(linha, coluna, 6);
    a(47, 4, 16), a(47, 58, 3), a(47, 60, 8), a(47, 75, 3);
    a(49, 4, 16), a(49, 48, 16), a(49, 71, 3), a(49, 75, 9);
    a(51, 10, 3), a(51, 20, 5), a(51, 72, 7), a(51, 85, 7);
}

// The footer of a full sheet, the next sheet's head and its brought-forward line.
void Impressao::MudaFolha() {
    // Everything for the old sheet has to be printed before Novapagina. The carry line goes on the
    // next free product row, also when it was the service area that ran out.
    p_.Imp(linha_, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), total_));
    Asteriscos();
    if (f_.numeroNoCanhoto) {
        const QString numero = rtl::FormatFloat(QStringLiteral("0"), a_.numero);
        // Keeps the last six digits of a longer number: 1234567 prints as 234567.
        p_.Imp(63, 5, numero.size() > 6 ? numero.right(6) : numero);
    }
    p_.Impressora().Novapagina();
    Cabecalho(false);
    linha_ = f_.primeiraLinha;
    // Later sheets start services one row lower than the first, and the brought-forward line
    // pushes them down once more. The area ends at row 38, so it holds five rows on the first
    // sheet, then four, or three when an amount is brought forward.
    servico_ = 35;
    naFolha_ = 0;
    // With nothing accumulated yet there is no brought-forward line, and the sheet keeps its full
    // product capacity.
    if (total_ > 0) {
        p_.Imp(linha_, f_.colunaTransporte, QStringLiteral("DE TRANSPORTE ..... ") + rtl::FormatFloat(kValor, total_));
        transporte_ = 1;
        ++linha_;
        ++servico_;
    }
}

// A row of the product area: a full sheet changes when this row is still to come.
void Impressao::LinhaProduto(const std::function<void(int)>& imprime) {
    // The brought-forward line takes one of the product rows: with a capacity of 13, the first
    // sheet holds 13 rows and a later one 12. Testing before printing means an exactly full last
    // sheet does not open an empty one. The row reaches the callback as an argument because it is
    // known only after this possible change.
    if (naFolha_ >= f_.capacidade - transporte_) MudaFolha();
    imprime(linha_);
    ++linha_;
    ++naFolha_;
    --restantes_;
}

// A row of the company-3 form's service area, which ends on row 38.
void Impressao::LinhaServico(const std::function<void(int)>& imprime) {
    if (servico_ > 38) MudaFolha();
    imprime(servico_);
    ++servico_;
}

void Impressao::Nota() {
    const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");
    p_.deslocamentoLinhas = f_.deslocamento;
    // Loading the items first also settles lote_ before Rodape needs it.
    const std::vector<Item> itens = Itens(chave);
    for (const Item& it : itens)
        if (!it.servico) restantes_ += int(it.descricao.size() + it.observacao.size()) + (it.descricao.isEmpty() ? 1 : 0);

    Cabecalho(true);
    if (!f_.empresa7) Titulos(chave);
    linha_ = f_.primeiraLinha;
    servico_ = 34;
    const int colunaDescricao = f_.empresa7 ? 14 : 7;
    const int colunaObservacao = f_.empresa7 ? 5 : 7;
    double produtos = 0, servicos = 0;
    for (const Item& it : itens) {
        if (it.servico) {
            for (const QString& l : it.descricao)
                LinhaServico([&](int r) { Imp(r, 2, l); });
            for (const QString& o : it.observacao)
                LinhaServico([&](int r) { Imp(r, colunaObservacao, o, comp17); });
            // A service is added only after all its rows are out, so when the sheet turns inside
            // it the carried amount does not yet include it.
            total_ = hostdb::decimal::add(total_, it.valor);
            servicos = hostdb::decimal::add(servicos, it.valor);
            continue;
        }
        bool primeira = true;
        const int linhas = std::max<int>(1, int(it.descricao.size()));
        for (int k = 0; k < linhas; ++k) {
            LinhaProduto([&](int r) {
                if (primeira) {
                    // Added inside the callback, after any sheet change, so the carry line covers
                    // only items whose values are already printed. With 300.00 printed and an item
                    // of 50.00 opening a new sheet, 300.00 is carried and the total then becomes
                    // 350.00. If the same item's later rows move to another sheet, its value is
                    // carried with them.
                    total_ = hostdb::decimal::add(total_, it.valor);
                    for (const auto& [c, s] : it.colunas)
                        if (!s.trimmed().isEmpty()) p_.Imp(r, c, s);
                    primeira = false;
                }
                // The guard serves an item without a description, which still runs the loop once
                // for its values.
                if (k < it.descricao.size()) Imp(r, colunaDescricao, it.descricao[k]);
            });
        }
        for (const QString& o : it.observacao) LinhaProduto([&](int r) { Imp(r, colunaObservacao, o, comp17); });
        if (f_.empresa3) produtos = hostdb::decimal::add(produtos, it.valor);
    }
    Corpo();
    Totais();
    if (f_.empresa3) {
        // VALOR_ISS is in the note query only because Imprime adds it for Empresa3; reading it on
        // another form would ask for a column that was not selected.
        Imp(37, 82, rtl::FormatFloat(kValor, Numero(n_, "VALOR_ISS")));
        Imp(39, 82, rtl::FormatFloat(kValor, servicos));
        // Takes the place of TOTAL_PRODUTOS, which Totais leaves out on this form. The amount is
        // summed from the items that were not services.
        Imp(42, 82, rtl::FormatFloat(kValor, produtos));
    }
    Rodape(chave);
}

// Runs once, on the last sheet, with up to four rows of 90 characters: 200 characters give rows of
// 90, 90 and 20, and text past 360 is dropped. On Empresa3 rows 30 to 33 fit exactly between the
// last product row, 29, and the first service row, 34.
void Impressao::Corpo() {
    const QString o = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_CORPO"));
    const int linha = f_.empresa7 ? 39 : f_.empresa3 ? 30 : 36;
    const int coluna = f_.empresa7 ? 5 : 7;
    const bool limpa = f_.empresa7 || f_.empresa3;
    for (int k = 0; k < 4 && o.size() > k * 90; ++k) Imp(linha + k, coluna, limpa ? Limpo(o.mid(k * 90, 90)) : o.mid(k * 90, 90));
}

void Impressao::Totais() {
    const auto v = [this](int linha, int coluna, const char* campo) { Imp(linha, coluna, Valor(n_, campo)); };
    const QString peso = QStringLiteral("###.000");
    if (f_.empresa7) {
        data::Query q(&Data_Base(), QStringLiteral("Q_Icms"));
        q.SQL().SetText(QStringLiteral("SELECT ts.base_calculo,\n      ts.imposto_debitado\n FROM velda_fis.tributacao_saida ts\n"
                                       "WHERE ts.sequencial_nota_saida = :sequencial_nota_saida\n  AND ts.codigo_tipo_imposto = 11"));
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(Numero(n_, "SEQUENCIAL_NOTA_SAIDA"));
        q.Open();
        // A note with no row for tax type 11 prints zero for both the base and the tax.
        Imp(44, 6, rtl::FormatFloat(kValor, q.Eof() ? 0 : Numero(q, "base_calculo")));
        Imp(44, 21, rtl::FormatFloat(kValor, q.Eof() ? 0 : Numero(q, "imposto_debitado")));
        v(44, 75, "VALOR_TOTAL");
        Texto(47, 2, "RAZAO_SOCIAL_TRANSPORTADORA", true);
        Texto(47, 56, "TIPO_FRETE");
        Texto(47, 59, "PLACA_VEICULO");
        Texto(47, 77, "CGC_TRANSPORTADORA");
        Texto(49, 2, "ENDERECO_TRANSPORTADORA", true);
        Texto(49, 50, "CIDADE_TRANSPORTADORA", true);
        Texto(49, 73, "UF_TRANSPORTADORA");
        Texto(49, 77, "INSCRICAO_ESTADUAL_TRANSP");
        Texto(51, 6, "QUANTIDADE_VOLUMES");
        Texto(51, 15, "ESPECIE_VOLUMES");
        Imp(51, 71, Valor(n_, "PESO_BRUTO", peso));
        Imp(51, 86, Valor(n_, "PESO_LIQUIDO", peso));
        return;
    }
    const bool limpa = f_.empresa3;
    v(42, 8, "BASE_ICMS");
    v(42, 24, "IMPOSTO_ICMS");
    Imp(42, 50, QStringLiteral("0,00"));
    Imp(42, 70, QStringLiteral("0,00"));
    // On Empresa3 this position belongs to the product sum that Nota prints right after this
    // method.
    if (!f_.empresa3) v(42, 82, "TOTAL_PRODUTOS");
    v(44, 8, "FRETE");
    Imp(44, 24, QStringLiteral("0,00"));
    v(44, 50, "DESPESAS_ACESSORIAS");
    v(44, 70, "VALOR_TOTAL_IPI");
    // The note's total, in both forms.
    v(44, 82, "VALOR_TOTAL");
    Texto(47, 4, "RAZAO_SOCIAL_TRANSPORTADORA", limpa);
    Texto(47, 58, "TIPO_FRETE");
    Texto(47, 60, "PLACA_VEICULO");
    Texto(47, 75, "CGC_TRANSPORTADORA");
    Texto(49, 4, "ENDERECO_TRANSPORTADORA", limpa);
    Texto(49, 48, "CIDADE_TRANSPORTADORA", limpa);
    Texto(49, 71, "UF_TRANSPORTADORA");
    Texto(49, 75, "INSCRICAO_ESTADUAL_TRANSP");
    Texto(51, 10, "QUANTIDADE_VOLUMES");
    Texto(51, 20, "ESPECIE_VOLUMES");
    Imp(51, 72, Valor(n_, "PESO_BRUTO", peso));
    Imp(51, 85, Valor(n_, "PESO_LIQUIDO", peso));
}

// Chooses one footer per note. Empresa3 lists withheld taxes and nothing else; Silvatro prints the
// packaging declaration when lote_ is set; otherwise the additional observations appear. On
// Empresa7 a set lote_ leaves the footer empty.
void Impressao::Rodape(double chave) {
    if (f_.empresa3) {
        data::Query q(&Data_Base(), QStringLiteral("Q_Retencao"));
        q.SQL().SetText(QStringLiteral("SELECT TI.DESCRICAO, TS.ALIQUOTA, SUM(TS.IMPOSTO_DEBITADO) IMPOSTO_DEBITADO\n"
                                       "  FROM VELDA_FIS.TRIBUTACAO_SAIDA TS, VELDA_FIS.TIPO_IMPOSTO TI\n"
                                       " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
                                       "   AND TI.CODIGO_TIPO_IMPOSTO = TS.CODIGO_TIPO_IMPOSTO\n"
                                       "   AND TS.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 11)\n"
                                       " GROUP BY TI.DESCRICAO, TS.ALIQUOTA"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsFloat(chave);
        q.Open();
        // Returning here keeps the heading off notes that have no tax outside types 1, 2 and 11.
        // Amounts are summed by description and rate, so one tax at two rates takes two rows.
        if (q.Eof()) return;
        Imp(54, 2, QStringLiteral("RETENCAO CONFORME LEI 10833/2003"));
        for (int linha = 55; !q.Eof(); q.Next(), ++linha) {
            Imp(linha, 2, Coluna(q, "DESCRICAO"));
            Imp(linha, 14, Valor(q, "ALIQUOTA", QStringLiteral("##0.00%")));
            Imp(linha, 22, AlinhaDireita(Valor(q, "IMPOSTO_DEBITADO"), 10));
        }
        return;
    }
    if (lote_ && !f_.empresa7) {
        const QString d = Declaracao();
        QString texto;
        // Cuts the declaration into six pieces of 60 characters and one of 40, so 400 characters
        // at most are printed. All pieces go out in a single print call, each ending in a line
        // break, and those after the first begin with a space.
        for (int k = 0; k < 7; ++k) {
            if (k > 0) texto += QLatin1Char(' ');
            texto += d.mid(k * 60, k < 6 ? 60 : 40) + QStringLiteral("\r\n");
        }
        p_.Imp(54, 2, texto, comp17);
        return;
    }
    if (lote_ || Nulo(n_, "OBSERVACOES_ADICIONAIS")) return;
    const QString t = TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_ADICIONAIS"));
    const int linha = f_.empresa7 ? 53 : 54;
    const int coluna = f_.empresa7 ? 2 : 1;
    const int limite = f_.empresa7 ? 41 : 42;
    const bool limpa = f_.empresa7;
    // Text within the limit prints in one row in the form's own font; longer text switches to
    // comp12 in up to four rows of 42, 168 characters in all. On Empresa7 a text of exactly 42
    // characters also takes the second path and fills a single row.
    if (t.size() <= limite) {
        Imp(linha, coluna, limpa ? Limpo(t) : t);
        return;
    }
    for (int k = 0; k < 4 && t.size() > k * 42; ++k)
        Imp(linha + k, coluna, limpa ? Limpo(t.mid(k * 42, 42)) : t.mid(k * 42, 42), comp12);
}

// The note query with the agricultural register's properties: their address (Silvatro's own form puts the
// property's name before it), their state registration, no district.
QString SqlNotasSilvatro(const avulsa::TConsultaNota& consulta, bool nomeDaPropriedade) {
    QString sql = avulsa::SqlNotas(consulta);
    // These replacements match the text of avulsa::SqlNotas literally, including case and spacing.
    // If that query is reworded, a replacement finds nothing and the original table or column
    // stays in place without any error.
    sql.replace(QStringLiteral("VELDA_PEC.PROPRIEDADE_RURAL"), QStringLiteral("VELDA_AGR.PROPRIEDADE_RURAL"));
    sql.replace(QStringLiteral("PROPRIEDADE_RURAL.INSCRICAO_PRODUTOR"), QStringLiteral("PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL"));
    sql.replace(QStringLiteral("PROPRIEDADE_RURAL.ENDERECO || ' ' || PROPRIEDADE_RURAL.NUMERO"),
                nomeDaPropriedade ? QStringLiteral("PROPRIEDADE_RURAL.NOME || '-' || PROPRIEDADE_RURAL.ENDERECO")
                                  : QStringLiteral("PROPRIEDADE_RURAL.ENDERECO"));
    return sql;
}

}  // namespace

void Imprime(ui::Component* owner, textprint::TRDprint* rd, TForma t) {
    const Forma& f = Tabela(t);
    avulsa::TLayoutAvulsa layout;
    layout.nome = f.nome;
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 166;
    layout.pagina.fonte = textprint::S12cpp;
    layout.setup = true;
    layout.numeracao = avulsa::TNumeracaoAvulsa::Alocada;
    // The two company forms set this flag and Silvatro does not; it is one of the few layout
    // settings that depend on the form.
    layout.numeraSempre = t != TForma::Silvatro;
    layout.controlaNuloNumera = false;
    layout.blocoAntecipado = true;
    layout.gravaUF = true;
    layout.blocoSituacao = true;
    if (t == TForma::Silvatro) {
        layout.marcaNumero = kMarca;
        layout.marcaBloco = kMarca;
        layout.marcaBlocoInteiro = true;
        layout.consulta.marca = kMarca;
    }
    // A number whose last six digits read 000000 goes on to the next.
    layout.ajustaNumero = [](double numero) {
        // The length test restricts this to numbers of seven digits or more: 1000000 becomes
        // 1000001, while 0 has one digit and is left alone.
        const QString digitos = rtl::FormatFloat(QStringLiteral("0"), numero);
        return digitos.size() > 6 && digitos.right(6).toInt() == 0 ? numero + 1 : numero;
    };
    layout.consulta.horaSaida = false;
    layout.consulta.substituicao = false;
    layout.consulta.empresa = false;
    layout.consulta.nomeSoEntidade = true;
    layout.consulta.ordenada = false;
    // The Silvatro forms' own query carries the customer's contacts and billing address too.
    if (t != TForma::Empresa3)
        layout.consulta.colunasExtras = {
            QStringLiteral("CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.E_MAIL, CLIENTE.FAX FAX_CLIENTE"),
            QStringLiteral("CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL, CLIENTE.UF_COBRANCA, CLIENTE.E_MAIL_COBRANCA"),
            QStringLiteral("CLIENTE.FONE_COBRANCA, CLIENTE.FAX_COBRANCA, CLIENTE.CAIXA_POSTAL_COBRANCA"),
            QStringLiteral("CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.LIMITE_CREDITO, CLIENTE.PONTO_REFERENCIA")};
    // Adds the service tax as a column computed over the note's items, each total times its ISS
    // rate divided by 100: an item of 200.00 at 5 contributes 10.00. Nota reads it by the alias
    // VALOR_ISS.
    if (t == TForma::Empresa3)
        layout.consulta.colunasExtras = {QStringLiteral(
            "(SELECT SUM(I.VALOR_TOTAL * (I.ISS/100)) FROM VELDA_MAT.ITEM_NOTA_SERVICO I "
            "WHERE I.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ISS")};
    // The lambda takes a copy of layout.consulta at this point, so every consulta setting must be
    // made above this line; a later change would not reach the generated SQL.
    layout.sqlNotas = [consulta = layout.consulta, t] { return SqlNotasSilvatro(consulta, t == TForma::Silvatro); };
    // Capturing f by reference is sound because it points to a static in Tabela, not to a local of
    // this function.
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [&f](avulsa::TNotaAvulsa& a) { Impressao(a, f).Nota(); });
}

}  // namespace silvatro

void ImprimeNotaAvulsaSilvatro(ui::Component* owner, textprint::TRDprint* rd) {
    // Companies 3 and 7 have their own entry points in this table. When the dispatch returns here,
    // the Silvatro form is printed.
    avulsa::DespachaPorEmpresa(owner, rd, {{3, ImprimeNotaAvulsaSilvatroEmpresa3}, {7, ImprimeNotaAvulsaSilvatroEmpresa7}});
    silvatro::Imprime(owner, rd, silvatro::TForma::Silvatro);
}
