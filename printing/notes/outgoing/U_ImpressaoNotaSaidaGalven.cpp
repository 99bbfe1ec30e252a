/*
 * Prints the selected outgoing notes at fixed line and column positions, with a body that runs on
 * to further sheets when its rows need them. ImprimeNotaSaidaGalven sets up the page and gives
 * saida::ImprimeLayout two callbacks: AbreNotas, which opens the note query, and one that runs
 * Impressao::Nota for a note. Nota lists the items, has the sheets planned, prints header,
 * receivables, body and totals, and writes the note back last. These steps share the current
 * record of Q_Imprime_Nota and numero_nota_inicial, the number printed, which must be set before
 * the header and may move on only after the foot.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaGalven.h"

#include <QDateTime>
#include <vector>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "platform/rtl/Relogio.h"

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");

// 18 rows on the first sheet (21-38); a further sheet brings the amount forward on 21 and holds 17.
const formulario::RegraContinua kCorpo{18, 17, 21, 22, 38};

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}
// Amounts are right-aligned in a given width so that they end on the same column whatever their
// size: from column 10 in a width of 15, a value ends on column 24.
QString Direita(const QString& mascara, double valor, int largura) {
    return AlinhaDireita(rtl::FormatFloat(mascara, valor), largura);
}

// The text ends inside its WHERE clause, so the filter on the chosen notes can follow it. The (+)
// keeps a note whose order has no carrier, and the CASE then names it 'O PROPRIO'; order and
// loading list are inner joins, so a note without them is not returned. A freight kind other than
// 'C', null included, comes out as '2'. The printing code reads these aliases by name, so a
// renamed one must change there too.
const char* const kSelect[] = {
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,",
    "NOTA_SAIDA.NOTA_SAIDA,",
    "NOTA_SAIDA.DATA_SAIDA,",
    "NOTA_SAIDA.DATA_EMISSAO,",
    "NOTA_SAIDA.TOTAL_PRODUTOS,",
    "NOTA_SAIDA.VALOR_TOTAL,",
    "NOTA_SAIDA.OBSERVACOES,",
    "NOTA_SAIDA.DESCONTO,",
    "NOTA_SAIDA.FRETE,",
    "NOTA_SAIDA.DESPESAS_ACESSORIAS,",
    "NOTA_SAIDA.OBSERVACOES_CORPO,",
    "NOTA_SAIDA.OBSERVACOES_ADICIONAIS,",
    "NOTA_SAIDA.QUANTIDADE_VOLUMES,",
    "NOTA_SAIDA.ESPECIE_VOLUMES,",
    "NOTA_SAIDA.MARCA,",
    "DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,",
    "NOTA_SAIDA.PESO_BRUTO,",
    "NOTA_SAIDA.PESO_LIQUIDO,",
    "CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,",
    "CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,",
    "CLIENTE.BAIRRO BAIRRO_CLIENTE,",
    "CLIENTE.CGC    CGC_CLIENTE,",
    "CLIENTE.INSCRICAO_ESTADUAL  INSCRICAO_ESTADUAL_CLIENTE,",
    "CLIENTE.FONE FONE_CLIENTE,",
    "CLIENTE.CIDADE CIDADE_CLIENTE,",
    "CLIENTE.CEP  CEP_CLIENTE,",
    "CLIENTE.TIPO_PESSOA,",
    "CLIENTE.UF  UF_CLIENTE,",
    "CLIENTE.SUFRAMA,",
    "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,",
    "(CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) "
    "RAZAO_SOCIAL_TRANSPORTADORA,",
    "TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,",
    "TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA,",
    "TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
    "TRANSPORTADORA.UF UF_TRANSPORTADORA,",
    "TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
    "TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
    "PEDIDO.PEDIDO_CLIENTE,",
    "PEDIDO.OBSERVACAO_NOTA,",
    "PEDIDO.DESCONTO_ESPECIAL,",
    "ROMANEIO.PLACA_VEICULO,",
    "VELDA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
    "VELDA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
    "VELDA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,",
    "VELDA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,",
    "VELDA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,",
    "VELDA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI",
    "FROM VELDA_MAT.NOTA_SAIDA,",
    "VELDA_FIN.CLIENTE,",
    "VELDA_VEN.TRANSPORTADORA,",
    "VELDA_VEN.PEDIDO,",
    "VELDA_VEN.ROMANEIO",
    "WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
    "AND PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO",
    // A note prints once, whatever the number of its goods or export items on the loading list.
    "AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_ROMANEIO",
    "             WHERE ITEM_ROMANEIO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
    "               AND ITEM_ROMANEIO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "               AND ITEM_ROMANEIO.TIPO_ITEM IN ('GE','EX')) ",
    "AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = PEDIDO.SEQUENCIAL_TRANSPORTADORA",
    "AND ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO",
};

void AbreNotas(TF_Nota_Faturada& f) {
    data::Query& q = f.Q_Imprime_Nota;
    q.Close();
    q.SQL().Clear();
    for (const char* linha : kSelect) q.SQL().Add(QString::fromUtf8(linha));
    // The notes come in the order of their stored number. This matters when the number is typed:
    // Grava adds one after a note it writes, so this order decides which note gets which number.
    saida::FiltraClausulaIn(q, f.clausula_in, QStringLiteral("NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
                            QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
    q.Open();
}

// The number as plain digits, its last six when longer.
QString NumeroTexto(double numero) {
    return formulario::NumeroSeisDigitos(numero, QString());
}

// The carrier's tax id: its entity's document by the entity's kind, else the stored one as a company's.
QString DocumentoTransportadora(const data::Dataset& n) {
    // A second query is needed because the note query brings the carrier's tax id but not its
    // entity's kind. Without a carrier, or when no entity matches it, control falls through to the
    // stored id. Only 'J' selects the company mask; another kind is masked as 'F'.
    if (!Nulo(n, "SEQUENCIAL_TRANSPORTADORA")) {
        data::Query q(&Data_Base());
        for (const char* l : {" SELECT E.TIPO_ENTIDADE, E.CPF_CNPJ ", " FROM VELDA_VEN.ENTIDADE E, ", " VELDA_VEN.TRANSPORTADORA T ",
                              " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP ", " AND E.ID_ENTIDADE = T.ID_ENTIDADE "})
            q.SQL().Add(QString::fromLatin1(l));
        q.ParamByName(QStringLiteral("SEQUENCIAL_TRANSP"))->SetAsFloat(Numero(n, "SEQUENCIAL_TRANSPORTADORA"));
        q.Open();
        if (!q.Eof())
            return formulario::MascaraDocumento(Coluna(q, "TIPO_ENTIDADE") == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("F"),
                                                Coluna(q, "CPF_CNPJ"));
    }
    return formulario::MascaraDocumento(QStringLiteral("J"), Coluna(n, "CGC_TRANSPORTADORA"));
}

// One object serves one note: the layout's callback builds it and drops it when Nota returns. It
// holds references, so the note query must stay on its record meanwhile.
class Impressao {
  public:
    Impressao(TF_Nota_Faturada& f, formulario::TFormularioNota& p) : f_(f), p_(p) {}
    void Nota();

  private:
    void Texto(int linha, int coluna, const char* campo, const QString& mascara = QString()) {
        const QString s = formulario::Formata(f_.Q_Imprime_Nota.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!s.isEmpty()) p_.Imp(linha, coluna, s);
    }
    void Cabecalho();
    void Asteriscos();
    void Faturas(double chave);
    std::vector<formulario::LinhaContinua> Corpo(double chave);
    void Fechamento();
    void Grava();

    TF_Nota_Faturada& f_;
    formulario::TFormularioNota& p_;
    // The customer's tax id, already masked. Like the time below, it is worked out once in Nota
    // before the first header, so all sheets of a note show the same values.
    QString documento_;
    QString hora_;
};

// Runs for the first sheet and again whenever a further one is opened, so what it prints is
// repeated; the receivables come from Faturas and appear on the first sheet alone.
void Impressao::Cabecalho() {
    p_.Imp(2, 90, QStringLiteral("XX"));
    p_.Imp(3, 124, NumeroTexto(f_.numero_nota_inicial));
    Texto(7, 2, "DESCRICAO_NATUREZA_OPERACAO");
    Texto(7, 47, "CODIGO_NATUREZA_OPERACAO");
    Texto(10, 2, "RAZAO_SOCIAL_CLIENTE");
    p_.Imp(10, 90, documento_);
    Texto(10, 125, "DATA_EMISSAO", kData);
    Texto(12, 2, "ENDERECO_CLIENTE");
    Texto(12, 65, "BAIRRO_CLIENTE");
    Texto(12, 104, "CEP_CLIENTE");
    const QString saida = formulario::Formata(f_.Q_Imprime_Nota.FieldByName(QStringLiteral("DATA_SAIDA"))->Value(), kData);
    if (!saida.isEmpty()) p_.Imp(12, 125, saida.left(10));
    Texto(14, 2, "CIDADE_CLIENTE");
    Texto(14, 84, "UF_CLIENTE");
    Texto(14, 90, "INSCRICAO_ESTADUAL_CLIENTE");
    p_.Imp(14, 126, hora_);
}

void Impressao::Asteriscos() {
    const auto a = [this](int linha, int coluna, int quantos) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), quantos)); };
    for (int linha : {42, 44})
        for (int coluna : {14, 40, 63, 93, 123}) a(linha, coluna, 6);
    a(47, 6, 16);
    a(47, 82, 3);
    a(47, 87, 8);
    a(47, 102, 3);
    a(47, 114, 8);
    a(49, 6, 16);
    a(49, 65, 16);
    a(49, 102, 3);
    a(49, 114, 9);
    a(51, 6, 3);
    a(51, 28, 5);
    a(51, 103, 7);
    a(51, 127, 7);
}

// The receivables two a line from line 17, the left half first; the block ends on line 20.
void Impressao::Faturas(double chave) {
    data::Query& q = f_.Q_TituloNota;
    q.Close();
    q.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
    q.Open();
    int linha = 17;
    for (int k = 0; !q.Eof() && linha <= 20; q.Next(), ++k) {
        const bool direita = k % 2 == 1;
        p_.Imp(linha, direita ? 66 : 2, Coluna(q, "NUMERO_TITULO"));
        p_.Imp(linha, direita ? 88 : 24, Coluna(q, "VENCIMENTO"));
        p_.Imp(linha, direita ? 108 : 44, Direita(kValor, Numero(q, "VALOR_PARCELA"), 21));
        if (direita) ++linha;
    }
    q.Close();
}

// Turns the item rows into a list without printing them: an entry holds its line counts, its value
// for the carried amount and a function that prints it later.
std::vector<formulario::LinhaContinua> Impressao::Corpo(double chave) {
    using formulario::TFormularioNota;
    std::vector<formulario::LinhaContinua> corpo;
    data::Query& i = f_.Q_Item_Pedido;
    i.Close();
    i.ParamByName(QStringLiteral("seq_nota"))->SetAsFloat(chave);
    i.Open();
    for (; !i.Eof(); i.Next()) {
        if (Numero(i, "ID_ITEM_SAIDA_PRODUTO") != 0) {
            // A missing rate is formatted with optional digits and a stored one with a forced
            // digit, so a stored zero shows as 0% and can be told from no rate at all.
            const QString aliquota = Nulo(i, "ALIQUOTA_ICMS") ? rtl::FormatFloat(QStringLiteral("##%"), 0)
                                                              : rtl::FormatFloat(QStringLiteral("0%"), Numero(i, "ALIQUOTA_ICMS"));
            // Pairs of a column and its text. The name is cut at 50, so from column 10 it ends by
            // 59, before the classification at 62; the rate, 5 wide from 132, ends on 136, the
            // last column of the page.
            const std::vector<std::pair<int, QString>> c = {
                {1, AlinhaDireita(Coluna(i, "CODIGO_PRODUTO"), 8)},
                {10, Coluna(i, "NOME_PRODUTO").left(50)},
                {62, Coluna(i, "CLASSIFICACAO_FISCAL")},
                {67, Coluna(i, "CODIGO_SITUACAO_TRIBUTARIA")},
                {74, Coluna(i, "CODIGO_UNIDADE_MEDIDA")},
                {84, Direita(QStringLiteral(",0.00"), Numero(i, "QUANTIDADE"), 6)},
                {95, Direita(QStringLiteral("#,##0.00####"), Numero(i, "VALOR_UNITARIO"), 12)},
                {119, Direita(QStringLiteral("##,###,##0.00#"), Numero(i, "VALOR_TOTAL_PRODUTO"), 14)},
                {132, AlinhaDireita(aliquota, 5)},
            };
            // The function holds its own copy of the texts, since the query has gone past this row
            // by the time the body is printed. Cells that are blank after trimming are skipped, so
            // padding alone prints nothing.
            corpo.push_back({1, 1, Numero(i, "VALOR_TOTAL_PRODUTO"), [c](TFormularioNota& p, int linha) {
                                 for (const auto& [coluna, s] : c)
                                     if (!s.trimmed().isEmpty()) p.Imp(linha, coluna, s);
                             }});
        } else if (!Nulo(i, "OBSERVACAO")) {
            // A text row prints on the line below its own and counts both.
            const QString texto = TextoEmUmaLinha(Coluna(i, "OBSERVACAO"));
            corpo.push_back({2, 2, 0, [texto](TFormularioNota& p, int linha) { p.Imp(linha + 1, 15, texto); }});
        } else {
            corpo.push_back({1, 1, 0, {}});
        }
    }
    return corpo;
}

// Prints the foot of the last sheet. Amounts go through valor, which prints a zero too, while
// texts go through Texto, which skips an empty one.
void Impressao::Fechamento() {
    const data::Query& n = f_.Q_Imprime_Nota;
    const auto valor = [this, &n](int linha, int coluna, const char* campo, int largura) {
        p_.Imp(linha, coluna, Direita(kValor, Numero(n, campo), largura));
    };
    valor(42, 10, "BASE_ICMS", 15);
    valor(42, 35, "IMPOSTO_ICMS", 15);
    p_.Imp(42, 72, QStringLiteral("0,00"));
    p_.Imp(42, 99, QStringLiteral("0,00"));
    valor(42, 114, "TOTAL_PRODUTOS", 21);
    valor(44, 10, "FRETE", 15);
    p_.Imp(44, 72, QStringLiteral("0,00"));
    valor(44, 91, "VALOR_TOTAL_IPI", 12);
    valor(44, 114, "VALOR_TOTAL", 21);
    Texto(47, 2, "RAZAO_SOCIAL_TRANSPORTADORA");
    Texto(47, 81, "TIPO_FRETE");
    Texto(47, 85, "PLACA_VEICULO");
    p_.Imp(47, 107, DocumentoTransportadora(n));
    Texto(49, 2, "ENDERECO_TRANSPORTADORA");
    Texto(49, 64, "CIDADE_TRANSPORTADORA");
    Texto(49, 101, "UF_TRANSPORTADORA");
    Texto(49, 107, "INSCRICAO_ESTADUAL_TRANSP");
    Texto(51, 4, "QUANTIDADE_VOLUMES");
    Texto(51, 21, "ESPECIE_VOLUMES");
    p_.Imp(51, 103, Direita(QStringLiteral("#,##0.000"), Numero(n, "PESO_BRUTO"), 9));
    p_.Imp(51, 126, Direita(QStringLiteral("#,##0.000"), Numero(n, "PESO_LIQUIDO"), 9));
    const QString observacao = TextoEmUmaLinha(Coluna(n, "OBSERVACAO_NOTA"));
    if (!observacao.isEmpty()) p_.Imp(54, 10, observacao);
    p_.Imp(63, 124, NumeroTexto(f_.numero_nota_inicial));
}

// The note marked printed, with the series and the printed number when the user typed it; a preview
// writes nothing.
void Impressao::Grava() {
    if (p_.Impressora().OpcoesPreview.Preview) return;
    const bool digitado = f_.controla_formulario != 0;
    data::Query q(&Data_Base());
    if (!digitado) {
        for (const char* l : {"UPDATE VELDA_MAT.NOTA_SAIDA ", " SET SITUACAO = 'I' ", " WHERE SEQUENCIAL_NOTA_SAIDA = :1 "})
            q.SQL().Add(QString::fromLatin1(l));
    } else {
        for (const char* l : {"UPDATE VELDA_MAT.NOTA_SAIDA ", "   SET SITUACAO = 'I' ,", "       SERIE = 'U' ,",
                              "       NOTA_SAIDA = :2 ", " WHERE SEQUENCIAL_NOTA_SAIDA = :1 "})
            q.SQL().Add(QString::fromLatin1(l));
        q.ParamByName(QStringLiteral("2"))->SetAsFloat(f_.numero_nota_inicial);
    }
    q.ParamByName(QStringLiteral("1"))->SetAsFloat(Numero(f_.Q_Imprime_Nota, "SEQUENCIAL_NOTA_SAIDA"));
    q.ExecSQL();
    // The commit is made note by note, so a failure in a later note does not undo the mark on
    // those already written.
    Data_Base().CommitAtOnce();
    // The typed number goes up only after the write: a typed 500 is printed and stored here, and
    // the next note gets 501.
    if (digitado) f_.numero_nota_inicial += 1;
}

void Impressao::Nota() {
    data::Query& n = f_.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    // With a stored number the shared field is overwritten for each note, so header and foot read
    // the number from one place in both cases.
    if (f_.controla_formulario == 0) f_.numero_nota_inicial = Numero(n, "NOTA_SAIDA");
    documento_ = formulario::MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE"));
    // The workstation's time.
    hora_ = (RelogioLocal ? RelogioLocal() : rtl::AgoraLocal()).toString(QStringLiteral("HH:mm:ss"));

    // The body is planned before anything of the note is placed.
    const std::vector<formulario::LinhaContinua> corpo = Corpo(chave);
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, kCorpo);

    Cabecalho();
    Faturas(chave);
    formulario::FolhasContinuas folhas;
    folhas.fecha = [this](int, int, double transportado, int ultima) {
        p_.Imp(ultima + 1, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
        Asteriscos();
        p_.Imp(63, 124, NumeroTexto(f_.numero_nota_inicial));
    };
    // Opens a further sheet with the same header. The brought-forward line is left out when the
    // carried amount is zero, as when the sheets before held only text rows.
    folhas.abre = [this](int, int, double transportado) {
        Cabecalho();
        if (transportado > 0)
            p_.Imp(kCorpo.linhaSeguintes - 1, 10, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);
    Fechamento();
    Grava();
}

}  // namespace

void ImprimeNotaSaidaGalven(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    formulario::TLayoutNota layout;
    layout.componente = formulario::TComponente::RDprint2;
    // 80 columns of the form at 17 characters per inch: its fields run to column 136.
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 136;
    layout.pagina.fonte = textprint::S17cpp;
    layout.portao = formulario::TPortao::SetupUmaVez;
    layout.trabalho = formulario::TTrabalho::PorExecucao;
    // The form keeps numbering and write-back to itself: Nota takes the number and Grava writes
    // the note.
    layout.numeracao = formulario::TNumeracao::Propria;
    layout.gravacao = formulario::TGravacao::Nenhuma;
    layout.abreNotas = [&f] { AbreNotas(f); };
    saida::ImprimeLayout(f, layout, [&f](formulario::TFormularioNota& p) { Impressao(f, p).Nota(); });
}
