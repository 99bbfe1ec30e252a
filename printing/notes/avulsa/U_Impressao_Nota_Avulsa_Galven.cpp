/*
 * Prints the selected notes on Galven's continuous form, one `Impressao` for each note handed over
 * by the shared stand-alone printing routine. A note's items are first read into a list of body
 * rows and planned over sheets; then the header and titles go out, the body follows sheet by
 * sheet, and the totals, carrier and weights close the last sheet. Sheets that go on get asterisks
 * in those closing boxes instead. The number, document and time are kept in members that must be
 * filled before the first header. After printing, a separate update marks the note and commits.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Galven.h"

#include <QDateTime>
#include <memory>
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
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "platform/rtl/Relogio.h"

namespace {

// Both masks keep a compulsory digit before the decimals, so a zero prints as a figure instead of
// leaving its box blank.
const QString kValor = QStringLiteral("###,###,##0.00");
const QString kPeso = QStringLiteral("#,##0.000");

// 14 item lines on the first sheet (21-34); a further sheet brings the amount forward on line 20 and
// holds 13 from line 21, or 14 from line 20 when nothing is carried.
formulario::RegraContinua Corpo() {
    // The rows and capacities must agree: 21 to 34 is 14 rows. Row 20, just above
    // `linhaSeguintes`, is where `Nota` writes the amount brought forward, so moving the first row
    // of further sheets moves that line too.
    formulario::RegraContinua r;
    r.capacidadePrimeira = 14;
    r.capacidadeSeguintes = 13;
    r.linhaPrimeira = 21;
    r.linhaSeguintes = 21;
    r.ultimaLinha = 34;
    r.transporteSoComValor = true;
    return r;
}

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
// Asked separately from `Numero` where a missing value must print differently from a stored zero,
// as with the ICMS rate, or must suppress a field.
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}
// The mask is applied before the alignment, so the width has to count the separators: 1234.5 under
// `kValor` already takes eight characters.
QString Direita(const QString& mascara, double valor, int largura) {
    return AlinhaDireita(rtl::FormatFloat(mascara, valor), largura);
}

// The selected notes of any origin with the customer's own columns.
QString SqlNotas() {
    // The keys come from `CLAUSULA_IN` under `CHAVE = 0`, which must be filled beforehand. The
    // carrier is outer-joined, so a note without one still comes, with its carrier columns null
    // except the address, which is joined around a space. A customer whose UF is 'EX' gets null
    // document, registration, phone, CEP and UF, and these boxes stay empty. Any freight type but
    // 'C', null included, becomes '2'.
    return QStringLiteral(
        "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.SITUACAO,\n"
        "       NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL,\n"
        "       NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS,\n"
        "       NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES,\n"
        "       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
        "       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.VALOR_IPI, NOTA_SAIDA.PLACA_VEICULO,\n"
        "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
        "       CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE,\n"
        "       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CIDADE CIDADE_CLIENTE,\n"
        "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.CGC) CGC_CLIENTE,\n"
        "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
        "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.FONE) FONE_CLIENTE,\n"
        "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.CEP) CEP_CLIENTE,\n"
        "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.UF) UF_CLIENTE,\n"
        "       CLIENTE.TIPO_PESSOA, CLIENTE.SUFRAMA,\n"
        "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,\n"
        "       DECODE(NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA, NULL, NULL, TRANSPORTADORA.RAZAO_SOCIAL) RAZAO_SOCIAL_TRANSPORTADORA,\n"
        "       TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
        "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,\n"
        "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
        "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
        "       VELDA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
        "       VELDA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
        "       VELDA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,\n"
        "       VELDA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
        "       VELDA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
        "       VELDA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI,\n"
        "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NOTA_SAIDA, VELDA_FIN.CLIENTE CLIENTE, VELDA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO,\n"
        "       VELDA_VEN.TRANSPORTADORA TRANSPORTADORA, VELDA_FIN.TIPO_CLIENTE TIPO_CLIENTE\n"
        " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
        "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
        "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE");
}

// The note's items by product code, then the ICMS-group texts that apply to them (no product code).
std::unique_ptr<data::Query> AbreItens(double nota) {
    // The second half gives its rows the item key 0, which is how `Itens` tells a text from a
    // product. Ordering by product code puts the texts last, because Oracle sorts nulls after
    // values in ascending order; an item without a product code falls among them. The two halves
    // are matched by position, so a column added to one needs its counterpart in the other.
    auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Item_Nota"));
    q->SQL().SetText(QStringLiteral(
        "SELECT V.* FROM (\n"
        "SELECT NULL OBSERVACAO, ITEM.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO,\n"
        "       ITEM.CODIGO_SITUACAO_TRIBUTARIA, ITEM.CODIGO_UNIDADE_MEDIDA, ITEM.QUANTIDADE, ITEM.VALOR_UNITARIO,\n"
        "       ITEM.DESCRICAO NOME_PRODUTO, ITEM.ICMS ALIQUOTA_ICMS, ITEM.IPI ALIQUOTA_IPI, ITEM.IPI_VALOR VALOR_IPI,\n"
        "       ITEM.VALOR_TOTAL VALOR_TOTAL_PRODUTO, CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, ITEM.CODIGO_PRODUTO\n"
        "  FROM VELDA_MAT.ITEM_NOTA_SERVICO ITEM, VELDA_VEN.PRODUTO PRODUTO, VELDA_FIS.CLASSIFICACAO_FISCAL CLASSIFICACAO_FISCAL\n"
        " WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
        "   AND PRODUTO.CODIGO_PRODUTO (+) = ITEM.CODIGO_PRODUTO\n"
        "   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO.ID_CLASSIFICACAO_FISCAL\n"
        "UNION ALL\n"
        "SELECT DISTINCT ITEM_GRUPO_ICMS.OBSERVACAO, 0 ID_ITEM_SAIDA_PRODUTO, NULL CODIGO_SITUACAO_TRIBUTARIA,\n"
        "       NULL CODIGO_UNIDADE_MEDIDA, 0 QUANTIDADE, 0 VALOR_UNITARIO, NULL NOME_PRODUTO, 0 ALIQUOTA_ICMS,\n"
        "       0 ALIQUOTA_IPI, 0 VALOR_IPI, 0 VALOR_TOTAL_PRODUTO, NULL CODIGO_CLASSIFICACAO, NULL CODIGO_PRODUTO\n"
        "  ") + avulsa::OrigemGrupoIcms().trimmed() + QStringLiteral(") V\n"
        " ORDER BY V.CODIGO_PRODUTO "));
    q->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(nota);
    q->Open();
    return q;
}

// Holds references to the note, its query and the form, so it must not outlive the `TNotaAvulsa`
// it was built from. One object serves one note, and its text members start empty for the next.
class Impressao {
  public:
    explicit Impressao(avulsa::TNotaAvulsa& a) : a_(a), n_(a.nota), p_(a.p) {}
    void Nota();

  private:
    // An empty result places nothing, so the box stays as it is on the paper.
    void Texto(int linha, int coluna, const char* campo, const QString& mascara = QString()) {
        const QString s = formulario::Formata(n_.FieldByName(QLatin1String(campo))->Value(), mascara);
        if (!s.isEmpty()) p_.Imp(linha, coluna, s);
    }
    void Cabecalho(int corteNatureza);
    void Asteriscos();
    void Faturas(double chave);
    std::vector<formulario::LinhaContinua> Itens(double chave);
    void Fechamento();

    avulsa::TNotaAvulsa& a_;
    data::Query& n_;
    formulario::TFormularioNota& p_;
    QString numero_, documento_, hora_;
};

// Runs once per sheet and relies on `numero_`, `documento_` and `hora_` being set. The nature of
// operation starts at column 2 and is cut to `corteNatureza`: 25 characters on the first sheet, 30
// on the further ones, both ending well before its code at column 47.
void Impressao::Cabecalho(int corteNatureza) {
    p_.Imp(2, 90, QStringLiteral("X"));
    p_.Imp(3, 124, numero_);
    const QString natureza = Coluna(n_, "DESCRICAO_NATUREZA_OPERACAO").left(corteNatureza);
    if (!natureza.isEmpty()) p_.Imp(7, 2, natureza);
    Texto(7, 47, "CODIGO_NATUREZA_OPERACAO");
    Texto(10, 2, "RAZAO_SOCIAL_CLIENTE");
    p_.Imp(10, 90, documento_);
    const QString emissao = Coluna(n_, "DATA_EMISSAO");
    if (!emissao.isEmpty()) p_.Imp(10, 125, emissao);
    Texto(12, 2, "ENDERECO_CLIENTE");
    Texto(12, 65, "BAIRRO_CLIENTE");
    Texto(12, 104, "CEP_CLIENTE");
    const QString saida = Coluna(n_, "DATA_SAIDA");
    // Ten characters keep the day, month and year of a departure that also carries a time; the
    // time box below takes `hora_` instead.
    if (!saida.isEmpty()) p_.Imp(12, 125, saida.left(10));
    Texto(14, 2, "CIDADE_CLIENTE");
    Texto(14, 84, "UF_CLIENTE");
    Texto(14, 90, "INSCRICAO_ESTADUAL_CLIENTE");
    p_.Imp(14, 126, hora_);
}

// Fills the total, carrier and volume boxes of a sheet that goes on, so that no figures appear
// there before the last one. Rows 42 to 51 are the same that `Fechamento` writes, so a box moved
// there has to move here as well.
void Impressao::Asteriscos() {
    const auto a = [this](int linha, int coluna, int quantos) { p_.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), quantos)); };
    for (int linha : {42, 44})
        for (int coluna : {14, 40, 63, 93, 123}) a(linha, coluna, 6);
    a(47, 6, 16);
    a(47, 82, 3);
    a(47, 102, 3);
    a(47, 87, 8);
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

// The note's titles in due-date order, two a row from row 17, the odd ones on the left; the block has
// four rows above the items, so at most eight print.
void Impressao::Faturas(double chave) {
    // The due date is chosen in the inner query: the original one when the configuration says 'O',
    // the current one otherwise. The sort then uses that date as a date, while its text form has
    // another name, `VENCIMENTO`. `CONFIG_VELDA` is joined without a condition and so has to hold
    // a single row for a title to come once.
    auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Titulo"));
    q->SQL().SetText(QStringLiteral(
        "SELECT V.TOTAL_TITULOS, V.NUMERO_TITULO, V.VALOR_PARCELA, TO_CHAR(V.DATA_VENCIMENTO) VENCIMENTO FROM (\n"
        "SELECT (SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R2\n"
        "         WHERE R2.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA) TOTAL_TITULOS,\n"
        "       T.NUMERO_TITULO, T.VALOR VALOR_PARCELA,\n"
        "       DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO\n"
        "  FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_FIN.TITULO_RECEBER T, VELDA.CONFIG_VELDA C\n"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER) V\n"
        " ORDER BY V.DATA_VENCIMENTO, V.NUMERO_TITULO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    q->Open();
    int linha = 17;
    // The row advances after a right-hand title alone. Five titles take rows 17, 17, 18, 18 and
    // 19; the eighth moves `linha` to 21, which ends the loop before the first item row.
    for (int k = 0; !q->Eof() && linha <= 20; q->Next(), ++k) {
        const bool direita = k % 2 == 1;
        p_.Imp(linha, direita ? 70 : 2, Coluna(*q, "NUMERO_TITULO"));
        const QString vencimento = Coluna(*q, "VENCIMENTO");
        if (!vencimento.isEmpty()) p_.Imp(linha, direita ? 89 : 24, vencimento);
        p_.Imp(linha, direita ? 108 : 44, Direita(kValor, Numero(*q, "VALOR_PARCELA"), 21));
        if (direita) ++linha;
    }
}

// The body rows: a product with its further description pieces, an ICMS-group text after its empty row.
std::vector<formulario::LinhaContinua> Impressao::Itens(double chave) {
    using formulario::TFormularioNota;
    // The query is closed when this method returns, long before the rows are printed, so whatever
    // a row needs is formatted now and copied into its printing function.
    std::vector<formulario::LinhaContinua> corpo;
    auto i = AbreItens(chave);
    for (; !i->Eof(); i->Next()) {
        if (Numero(*i, "ID_ITEM_SAIDA_PRODUTO") != 0) {
            // A null rate goes through a mask without a compulsory digit, while a stored zero
            // prints as "0%".
            const QString aliquota = Nulo(*i, "ALIQUOTA_ICMS") ? rtl::FormatFloat(QStringLiteral("##%"), 0)
                                                               : rtl::FormatFloat(QStringLiteral("0%"), Numero(*i, "ALIQUOTA_ICMS"));
            const QString descricao = TextoEmUmaLinha(LimpaCaracteresEspeciais(Coluna(*i, "NOME_PRODUTO")));
            // At most four pieces of 50, so text past 200 characters is dropped. With 120
            // characters the pieces have 50, 50 and 20; with exactly 100 the test for the third
            // piece fails and two remain. An empty description still gives one empty piece, so the
            // item keeps a row for its values.
            QStringList pedacos{descricao.left(50)};
            for (int k = 1; k < 4 && descricao.size() > 50 * k; ++k) pedacos << descricao.mid(50 * k, 50);
            const std::vector<std::pair<int, QString>> c = {
                {1, AlinhaDireita(Coluna(*i, "CODIGO_PRODUTO"), 8)},
                {62, Coluna(*i, "CODIGO_CLASSIFICACAO")},
                {67, Coluna(*i, "CODIGO_SITUACAO_TRIBUTARIA")},
                {74, Coluna(*i, "CODIGO_UNIDADE_MEDIDA")},
                {84, Direita(QStringLiteral(",0.00"), Numero(*i, "QUANTIDADE"), 6)},
                {95, Direita(QStringLiteral("#,##0.00####"), Numero(*i, "VALOR_UNITARIO"), 12)},
                {115, Direita(kValor, Numero(*i, "VALOR_TOTAL_PRODUTO"), 14)},
                {132, AlinhaDireita(aliquota, 5)},
            };
            const int linhas = int(pedacos.size());
            // The row count given to the plan must equal the rows the function prints, or the next
            // item would overlap. Codes and values go on the first row, the pieces from that row
            // down at column 10.
            corpo.push_back({linhas, linhas, Numero(*i, "VALOR_TOTAL_PRODUTO"), [c, pedacos](TFormularioNota& p, int linha) {
                                 for (const auto& [coluna, s] : c)
                                     if (!s.trimmed().isEmpty()) p.Imp(linha, coluna, s);
                                 for (int k = 0; k < pedacos.size(); ++k)
                                     if (!pedacos[k].isEmpty()) p.Imp(linha + k, 10, pedacos[k]);
                             }});
        } else if (!Nulo(*i, "OBSERVACAO")) {
            // An empty row, then the text in pieces of 55 and 100.
            const QString texto = Coluna(*i, "OBSERVACAO");
            // At most 155 characters print. A text of 130 gives pieces of 55 and 75 and counts
            // three rows: the first stays blank and the pieces go on the two after it. Its value
            // is 0, so it adds nothing to the amount carried.
            QStringList pedacos{texto.left(55)};
            if (texto.size() > 55) pedacos << texto.mid(55, 100);
            const int linhas = 1 + int(pedacos.size());
            corpo.push_back({linhas, linhas, 0, [pedacos](TFormularioNota& p, int linha) {
                                 for (int k = 0; k < pedacos.size(); ++k)
                                     p.Imp(linha + 1 + k, 7, pedacos[k], textprint::comp17);
                             }});
        } else {
            // A row with neither item nor text still occupies one line of the body, with an empty
            // printing function and no value.
            corpo.push_back({1, 1, 0, {}});
        }
    }
    return corpo;
}

// Called once, after the last body sheet. With up to four pieces the observation ends on row 39,
// clear of the totals that start on row 42.
void Impressao::Fechamento() {
    const QStringList observacao = avulsa::Pedacos(TextoEmUmaLinha(Coluna(n_, "OBSERVACOES_CORPO")), 90, 4);
    for (int k = 0; k < observacao.size(); ++k) p_.Imp(36 + k, 7, observacao[k]);
    const auto valor = [this](int linha, int coluna, const char* campo, int largura) {
        p_.Imp(linha, coluna, Direita(kValor, Numero(n_, campo), largura));
    };
    valor(42, 10, "BASE_ICMS", 15);
    valor(42, 35, "IMPOSTO_ICMS", 15);
    // The literal zeros fill boxes that are taken from no column of the query.
    p_.Imp(42, 72, QStringLiteral("0,00"));
    p_.Imp(42, 99, QStringLiteral("0,00"));
    valor(42, 114, "TOTAL_PRODUTOS", 21);
    valor(44, 10, "FRETE", 15);
    p_.Imp(44, 72, QStringLiteral("0,00"));
    valor(44, 91, "VALOR_IPI", 12);
    valor(44, 114, "VALOR_TOTAL", 21);
    Texto(47, 2, "RAZAO_SOCIAL_TRANSPORTADORA");
    Texto(47, 81, "TIPO_FRETE");
    Texto(47, 85, "PLACA_VEICULO");
    Texto(47, 107, "CGC_TRANSPORTADORA");
    // The address is joined with a space in the SQL, so without a carrier it is a blank and not
    // null; `Texto` would not see it as empty. Hence the test on the carrier's key.
    if (!Nulo(n_, "SEQUENCIAL_TRANSPORTADORA")) Texto(49, 2, "ENDERECO_TRANSPORTADORA");
    Texto(49, 64, "CIDADE_TRANSPORTADORA");
    Texto(49, 101, "UF_TRANSPORTADORA");
    Texto(49, 107, "INSCRICAO_ESTADUAL_TRANSP");
    Texto(51, 4, "QUANTIDADE_VOLUMES");
    Texto(51, 21, "ESPECIE_VOLUMES");
    p_.Imp(51, 103, Direita(kPeso, Numero(n_, "PESO_BRUTO"), 9));
    p_.Imp(51, 126, Direita(kPeso, Numero(n_, "PESO_LIQUIDO"), 9));
    p_.Imp(63, 124, numero_);
}

void Impressao::Nota() {
    const double chave = Numero(n_, "SEQUENCIAL_NOTA_SAIDA");
    // The note's stored number; one that has none prints as zeros.
    numero_ = Nulo(n_, "NOTA_SAIDA") ? QStringLiteral("000000") : formulario::NumeroSeisDigitos(a_.numero, QString());
    documento_ = formulario::MascaraDocumento(Coluna(n_, "TIPO_PESSOA"), Coluna(n_, "CGC_CLIENTE"));
    // Read once per note, so every sheet shows the same time. `RelogioLocal` takes the place of
    // the system clock when it is set.
    hora_ = (RelogioLocal ? RelogioLocal() : rtl::AgoraLocal()).toString(QStringLiteral("HH:mm:ss"));

    // Every sheet is planned before anything of the note is placed.
    const std::vector<formulario::LinhaContinua> corpo = Itens(chave);
    const formulario::RegraContinua regra = Corpo();
    // The plan and the printing below must receive the same `corpo`, since the plan was worked out
    // from its row counts and values.
    const formulario::PlanoContinuo plano = formulario::PlanejaContinuo(corpo, 0, regra);

    Cabecalho(25);
    Faturas(chave);
    formulario::FolhasContinuas folhas;
    // The carry line goes two rows below the row received: for 34 that is row 36. The number at
    // row 63 is repeated here because `Fechamento` writes it on the last sheet alone.
    folhas.fecha = [this](int, int, double transportado, int ultima) {
        p_.Imp(ultima + 2, 28, QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
        Asteriscos();
        p_.Imp(63, 124, numero_);
    };
    // `regra` is captured by reference and must live until `ImprimeContinuo` returns. With nothing
    // carried, row 20 is left to the items.
    folhas.abre = [this, &regra](int, int, double transportado) {
        Cabecalho(30);
        if (transportado > 0)
            p_.Imp(regra.linhaSeguintes - 1, 10, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
    };
    formulario::ImprimeContinuo(p_, plano, corpo, {}, folhas);
    Fechamento();
}

// Printed: 'I', with series 'U' when the forms are controlled; committed on its own.
void GravaNota(double chave, double) {
    // A missing setting, a zero or a text that is no number all count as not controlled, and the
    // stored series is then left untouched.
    const QVariant controla = LeConfiguracao(QStringLiteral("controla_formulario"));
    const bool serie = !(controla.isNull() || controla.toDouble() == 0);
    data::Query q(&Data_Base(), QStringLiteral("Q_Atualiza_Nota"));
    q.SQL().SetText(serie ? QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = 'U' WHERE SEQUENCIAL_NOTA_SAIDA = :1")
                          : QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :1"));
    q.ParamByName(QStringLiteral("1"))->SetAsFloat(chave);
    q.ExecSQL();
    // Ends the update at once, so a later note that fails does not undo the mark on this one.
    Data_Base().CommitAtOnce();
}

}  // namespace

void ImprimeNotaAvulsaGalven(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::TLayoutAvulsa layout;
    layout.nome = QStringLiteral("ImprimeNotaAvulsaGalven");
    layout.pagina.linhas = 66;
    layout.pagina.colunas = 140;
    layout.pagina.lpp = textprint::Seis;
    layout.pagina.fonte = textprint::S17cpp;
    layout.setup = false;
    layout.numeracao = avulsa::TNumeracaoAvulsa::Guardada;
    layout.sqlNotas = SqlNotas;
    // The notes come from this form's own SQL and are marked by its own update; `GravaNota`
    // ignores the number it receives and uses the key alone.
    layout.blocoProprio = GravaNota;
    avulsa::ImprimeNotasAvulsas(owner, rd, layout, [](avulsa::TNotaAvulsa& a) { Impressao(a).Nota(); });
}
