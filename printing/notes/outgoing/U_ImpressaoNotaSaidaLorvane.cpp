/*
 * Prints outgoing notes on the Lorvane form in two column layouts that share one path. Imprime
 * takes a Forma, sets up the page and gives saida::ImprimeLayout two callbacks, AbreNotas for the
 * note query and ImprimeNota for the printing of a note. ImprimeNota first has NumeraEAtualiza
 * settle the number, then reads the items twice: once to plan the sheets and once to print them,
 * closing an unfinished sheet with asterisks and the last one with the totals. All of this rests
 * on the current record of Q_Imprime_Nota, which must not move while a note is printed.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaLorvane.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "printing/notes/formulario/U_NumeracaoNota.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

// The note query: the list's print columns, with the address, registrations and phone of the note's
// rural property when it has them (none of them for a customer abroad).
const char* const SqlNotasLorvane =
    "SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SITUACAO,\n"
    "       NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,\n"
    "       VELDA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
    "       VELDA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    "       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PROPRIEDADE_RURAL.CNPJ, CLIENTE.CGC)) CGC_CLIENTE,\n"
    "       NOTA_SAIDA.DATA_EMISSAO,\n"
    "       NVL(PROPRIEDADE_RURAL.ENDERECO,\n"
    "           ENTIDADE.ENDERECO || DECODE(ENTIDADE.NUMERO, NULL, NULL, ', ' || ENTIDADE.NUMERO)) ENDERECO_CLIENTE,\n"
    "       NVL(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PROPRIEDADE_RURAL.CEP, CLIENTE.CEP)) CEP_CLIENTE,\n"
    "       NOTA_SAIDA.DATA_SAIDA,\n"
    "       NVL(PROPRIEDADE_RURAL.CIDADE, (SELECT CID.DESCRICAO FROM VELDA_FIN.CIDADE CID\n"
    "                                      WHERE CID.ID_CIDADE = ENTIDADE.CODIGO_CIDADE)) CIDADE_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, PROPRIEDADE_RURAL.TELEFONE) FONE_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PROPRIEDADE_RURAL.UF, CLIENTE.UF)) UF_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL, CLIENTE.INSCRICAO_ESTADUAL))\n"
    "         INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       PEDIDO.OBSERVACAO_NOTA, NOTA_SAIDA.OBSERVACOES,\n"
    "       VELDA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       VELDA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    "       VELDA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n"
    "       VELDA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,\n"
    "       NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.FRETE, NOTA_SAIDA.VALOR_TOTAL, NULL TIPO_TRANSPORTE,\n"
    "       DECODE(NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA, NULL, 'O PROPRIO', TRANSPORTADORA.RAZAO_SOCIAL)\n"
    "         RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE, ROMANEIO.PLACA_VEICULO,\n"
    "       TRANSP_ENTIDADE.UF UF_TRANSPORTADORA, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,\n"
    "       TRANSP_ENTIDADE.ENDERECO ENDERECO_TRANSPORTADORA,\n"
    "       (SELECT CID.DESCRICAO FROM VELDA_FIN.CIDADE CID WHERE CID.ID_CIDADE = TRANSP_ENTIDADE.CODIGO_CIDADE)\n"
    "         CIDADE_TRANSPORTADORA,\n"
    "       TRANSP_ENTIDADE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, NOTA_SAIDA.QUANTIDADE_VOLUMES,\n"
    "       NOTA_SAIDA.ESPECIE_VOLUMES, PEDIDO.NUMERO_PEDIDO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,\n"
    "       PEDIDO.PEDIDO_CLIENTE, NOTA_SAIDA.VALOR_ICMS_FRETE,\n"
    "       REPRESENTANTE.CODIGO_REPRESENTANTE || '-' || REPRESENTANTE.NOME_FANTASIA REPRESENTANTE_FANTASIA,\n"
    "       PROPRIEDADE_RURAL.CNPJ CNPJ_PR\n"
    "  FROM VELDA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
    "  LEFT JOIN VELDA_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELDA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE ENTIDADE ON ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_COOP.PROPRIEDADE_RURAL PROPRIEDADE_RURAL\n"
    "    ON PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL = NOTA_SAIDA.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN VELDA_VEN.TRANSPORTADORA TRANSPORTADORA\n"
    "    ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN VELDA_VEN.ENTIDADE TRANSP_ENTIDADE ON TRANSP_ENTIDADE.ID_ENTIDADE = TRANSPORTADORA.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = NOTA_SAIDA.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN VELDA_FIN.REPRESENTANTE REPRESENTANTE\n"
    "    ON REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
    " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA > 0";

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
// Literal gives the field its fixed position, and its empty text is then replaced by a function,
// so the text is worked out from the record at the moment of printing.
Campo Calculado(int linha, int coluna, std::function<QString(const data::Dataset&)> valor) {
    Campo c = Literal(linha, coluna, QString());
    c.valor = std::move(valor);
    return c;
}
Campo CorrenteCalculado(int coluna, int largura, std::function<QString(const data::Dataset&)> valor) {
    Campo c = Corrente(coluna, QString(), QString(), 0, largura);
    c.valor = std::move(valor);
    return c;
}
// A rate followed by "%", or the form's mark when there is none.
std::function<QString(const data::Dataset&)> Taxa(const char* coluna, const QString& semTaxa) {
    // The function keeps the column name as a bare pointer, so the name must be a string literal
    // or outlive the field table; the mark is copied. A rate of 18 gives 18%, a stored 0 gives 0%
    // and null gives the mark. The mask has no decimals, so a fraction is not shown.
    return [coluna, semTaxa](const data::Dataset& d) {
        const data::Field* f = d.FieldByName(QLatin1String(coluna));
        return f->IsNull() ? semTaxa : rtl::FormatFloat(QStringLiteral("0"), f->AsFloat()) + QLatin1Char('%');
    };
}

// One of the two layouts of the form. The item columns, the choice of the customer's document mask
// and one page setting depend on it; header positions, feet and page breaks are common to both.
struct Forma {
    bool novo;
    std::vector<Campo> produto;
};

std::vector<Campo> InicioProduto() {
    return {
        Corrente(20, QStringLiteral("CODIGO_GRUPO")),
        CorrenteCalculado(24, 0,
                          [](const data::Dataset& d) {
                              // The code is right-aligned in 7 places, so from column 24 it ends
                              // on 30, ahead of the name at 33. The name is limited to 25 and ends
                              // by 57, before the quantity at 60.
                              return AlinhaDireita(rtl::FormatFloat(QStringLiteral("######"), Numero(d, "CODIGO_PRODUTO")), 7);
                          }),
        Corrente(33, QStringLiteral("NOME_PRODUTO"), QString(), 25),
        Corrente(60, QStringLiteral("QUANTIDADE"), QStringLiteral("###"), 0, 3),
        [] {
            Campo c = Literal(0, 65, QStringLiteral("PC"));
            c.corrente = true;
            return c;
        }(),
    };
}

// The table is built on the first call and kept for the whole run, so the returned reference stays
// valid and the print callback can hold it.
const Forma& Lorvane() {
    static const Forma f = [] {
        Forma t{false, InicioProduto()};
        for (Campo c : {Corrente(89, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
                        Corrente(93, QStringLiteral("CODIGO_UNIDADE_MEDIDA")),
                        Corrente(95, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("##0.000#"), 0, 10),
                        Corrente(107, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
                        Corrente(122, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 11),
                        CorrenteCalculado(133, 5, Taxa("ALIQUOTA_ICMS", QStringLiteral("###%")))})
            t.produto.push_back(c);
        return t;
    }();
    return f;
}

const Forma& LorvaneNovo() {
    static const Forma f = [] {
        Forma t{true, InicioProduto()};
        for (Campo c : {Corrente(80, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
                        Corrente(88, QStringLiteral("CODIGO_UNIDADE_MEDIDA")),
                        Corrente(89, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("##0.000#"), 0, 10),
                        Corrente(96, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 10),
                        Corrente(111, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValor, 0, 11),
                        CorrenteCalculado(123, 3, Taxa("ALIQUOTA_ICMS", QStringLiteral("##%"))),
                        CorrenteCalculado(127, 3, Taxa("ALIQUOTA_IPI", QStringLiteral("##%"))),
                        Corrente(129, QStringLiteral("VALOR_IPI"), QStringLiteral("###,##0.00"), 0, 9)})
            t.produto.push_back(c);
        return t;
    }();
    return f;
}

// The form number as it prints: its last six digits when longer, else all of them.
QString NumeroImpresso(double numero) {
    return formulario::NumeroSeisDigitos(numero, QString());
}

// Foot of a sheet: the note's values on the last one, asterisks on an unfinished one.
const std::vector<Campo>& RodapeFinal() {
    // The table holds positions, column names and conditions but no values of a note, so one copy
    // serves all notes; the values are taken from the record passed to Campos.
    static const std::vector<Campo> t = [] {
        auto valor = [](int linha, int coluna, const char* origem, int largura) {
            return Fixo(linha, coluna, QString::fromLatin1(origem), kValor, 0, largura);
        };
        std::vector<Campo> r = {
            valor(41, 24, "BASE_ICMS", 15),
            valor(41, 41, "IMPOSTO_ICMS", 15),
            valor(41, 72, "BASE_ICMS_SUBSTITUICAO", 15),
            valor(41, 94, "IMPOSTO_ICMS_SUBSTITUICAO", 15),
            valor(41, 105, "TOTAL_PRODUTOS", 21),
            valor(43, 24, "FRETE", 15),
            Literal(43, 52, QStringLiteral("0,00")),
            Literal(43, 94, QStringLiteral("0,00")),
            valor(43, 105, "VALOR_TOTAL", 21),
            Fixo(46, 24, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
            Fixo(46, 95, QStringLiteral("PLACA_VEICULO")),
            Fixo(46, 109, QStringLiteral("UF_TRANSPORTADORA")),
            Fixo(46, 114, QStringLiteral("CGC_TRANSPORTADORA")),
            Fixo(48, 24, QStringLiteral("ENDERECO_TRANSPORTADORA")),
            Fixo(48, 81, QStringLiteral("CIDADE_TRANSPORTADORA")),
            Fixo(48, 114, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
            Fixo(50, 30, QStringLiteral("QUANTIDADE_VOLUMES")),
            Fixo(50, 46, QStringLiteral("ESPECIE_VOLUMES")),
            Fixo(50, 102, QStringLiteral("PESO_BRUTO"), QStringLiteral("#,##0.000"), 0, 9),
            Fixo(50, 119, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("#,##0.000"), 0, 9),
        };
        Campo proprio = Literal(44, 65, QStringLiteral("CARGA PROPRIA"));
        proprio.condicao = [](const data::Dataset& d) { return Coluna(d, "TIPO_TRANSPORTE") == QLatin1String("PR"); };
        r.push_back(proprio);
        Campo tipoFrete = Fixo(46, 91, QStringLiteral("TIPO_FRETE"));
        tipoFrete.condicao = [](const data::Dataset& d) { return Coluna(d, "TIPO_TRANSPORTE") != QLatin1String("PR"); };
        r.push_back(tipoFrete);
        Campo icmsFrete = Calculado(58, 24, [](const data::Dataset& d) {
            return QStringLiteral("ICMS do Frete R$ ") + rtl::FormatFloat(kValor, Numero(d, "VALOR_ICMS_FRETE")) +
                   QStringLiteral(" , a ser recolhido em conta");
        });
        icmsFrete.condicao = [](const data::Dataset& d) { return Numero(d, "VALOR_ICMS_FRETE") != 0; };
        r.push_back(icmsFrete);
        Campo grafica = Literal(59, 24, QStringLiteral(" grafica."));
        grafica.condicao = icmsFrete.condicao;
        r.push_back(grafica);
        return r;
    }();
    return t;
}

// Marks for a sheet that carries over, on the same lines as the boxes of RodapeFinal. Six
// asterisks from column 115 fall within columns 105 to 125, where the last sheet prints the total,
// so a box moved in one table must be moved in the other.
const std::vector<Campo>& RodapeAsteriscos() {
    static const std::vector<Campo> t = {
        Literal(41, 24, QStringLiteral("******")),
        Literal(41, 52, QStringLiteral("******")),
        Literal(41, 72, QStringLiteral("******")),
        Literal(41, 94, QStringLiteral("******")),
        Literal(41, 115, QStringLiteral("******")),
        Literal(43, 24, QStringLiteral("******")),
        Literal(43, 52, QStringLiteral("******")),
        Literal(43, 94, QStringLiteral("******")),
        Literal(43, 115, QStringLiteral("******")),
        Literal(46, 24, QStringLiteral("****************")),
        Literal(46, 95, QStringLiteral("*******")),
        Literal(46, 114, QStringLiteral("********")),
        Literal(48, 24, QStringLiteral("****************")),
        Literal(48, 81, QStringLiteral("*******")),
        Literal(48, 114, QStringLiteral("*********")),
        Literal(50, 30, QStringLiteral("***")),
        Literal(50, 46, QStringLiteral("*****")),
        Literal(50, 102, QStringLiteral("*******")),
        Literal(50, 119, QStringLiteral("*******")),
    };
    return t;
}

// What both feet print.
void RodapeComum(formulario::TFormularioNota& p, const data::Dataset& n, double numero) {
    p.Imp(50, 64, QStringLiteral("DIVERSAS"));
    p.Imp(50, 83, Coluna(n, "NUMERO_PEDIDO"));
    const QString pedidoCliente = Coluna(n, "PEDIDO_CLIENTE");
    if (pedidoCliente != QLatin1String("S/N") && pedidoCliente != QLatin1String("-"))
        p.Imp(51, 55, QStringLiteral("Ref. Pedido Nº ") + pedidoCliente);
    p.Imp(53, 78, QStringLiteral("CODIGO DO POSTO FISCAL: 521-6"));
    p.Imp(59, 78, Coluna(n, "REPRESENTANTE_FANTASIA"));
    p.Imp(64, 124, NumeroImpresso(numero));
}

void AbreNotas(TF_Nota_Faturada& f) {
    data::Query& q = f.Q_Imprime_Nota;
    q.Close();
    q.SQL().SetText(QString::fromUtf8(SqlNotasLorvane));
    // The query text closes with a condition on a positive key, which leaves a WHERE for the
    // filter to extend. Its left joins keep a note that has no carrier, rural property or loading
    // list. The sort by stored number also fixes the order in which notes take new numbers.
    saida::FiltraClausulaIn(q, f.clausula_in, QStringLiteral("NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"),
                            QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
    q.Open();
}

// The form number, and the note written back before it is printed (in the transaction of the lock).
// A reprint shows its stored number; a preview takes the number and writes nothing.
double NumeraEAtualiza(TF_Nota_Faturada& f, const textprint::TRDprint& rd) {
    // The number comes in one of three ways: the stored one for a note already marked 'I', the
    // typed one when controla_formulario is above zero, or else the next one for the note's
    // company. ImprimeNota calls this before it prints, so an exception here leaves the note
    // without output.
    data::Query& n = f.Q_Imprime_Nota;
    const bool impressa = Coluna(n, "SITUACAO") == QLatin1String("I");
    if (impressa) return Numero(n, "NOTA_SAIDA");
    if (f.controla_formulario > 0) {
        // The number is read before AtualizaNota runs, so the sheet shows the typed value whatever
        // that call leaves in numero_nota_inicial.
        const double numero = f.numero_nota_inicial;
        saida::AtualizaNota(f, rd);
        return numero;
    }
    data::Database& db = Data_Base();
    // A transaction that is already open is used as it is, but the commit or rollback below ends
    // it in either case.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        double numero = formulario::ProximoNumeroFormulario(db, Numero(n, "CODIGO_EMPRESA"));
        const QString digitos = QString::number(qlonglong(numero));
        // The form shows the last six digits, so a longer number ending in six zeros would print
        // as 000000. It is moved on by one: 1000000 becomes 1000001 and prints as 000001, while
        // 999999, with six digits, is left alone.
        if (digitos.size() > 6 && digitos.right(6) == QLatin1String("000000")) numero += 1;
        f.numero_nota_inicial = numero;
        if (!rd.OpcoesPreview.Preview) {
            data::Query& q = f.Q_Atualiza_Nota;
            q.ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
            q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(Numero(n, "CODIGO_EMPRESA"));
            q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Numero(n, "SEQUENCIAL_PEDIDO"));
            q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(Numero(n, "SEQUENCIAL_NOTA_SAIDA"));
            q.ExecSQL();
        }
        // The commit also comes after a preview, where the note was not updated, so that the
        // transaction opened for the number does not stay open.
        if (db.InTransaction()) db.Commit();
        return numero;
    } catch (...) {
        // After a failure the transaction is undone and the error goes on to the caller, so the
        // note is not printed with a number that was not saved.
        if (db.InTransaction()) db.Rollback();
        throw;
    }
}

// The same call serves the first sheet and the further ones. The difference is fatura, which is
// empty from the second sheet on and then leaves the invoice line blank.
void Cabecalho(formulario::TFormularioNota& p, const Forma& forma, const data::Dataset& n, double numero,
               const QString& tipoPessoa, const QString& fatura) {
    p.Imp(3, 130, NumeroImpresso(numero));
    p.Imp(3, 104, QStringLiteral("X"));
    p.Imp(8, 24, Coluna(n, "DESCRICAO_NATUREZA_OPERACAO").left(25));
    p.Imp(8, 50, Coluna(n, "CODIGO_NATUREZA_OPERACAO"));
    p.Imp(11, 24, Coluna(n, "CODIGO_CLIENTE") + QStringLiteral("- ") + Coluna(n, "RAZAO_SOCIAL_CLIENTE"));
    // In the new layout a rural property with its own CNPJ gets the company mask even when the
    // customer is a natural person, since CGC_CLIENTE then holds the property's CNPJ. The other
    // layout goes by the person type alone. An empty person type counts as not 'J'.
    const bool cpf = forma.novo ? tipoPessoa != QLatin1String("J") && Coluna(n, "CNPJ_PR").isEmpty()
                                : tipoPessoa != QLatin1String("J");
    const QString cgc = Coluna(n, "CGC_CLIENTE");
    if (!cgc.isEmpty()) p.Imp(11, 101, formulario::MascaraDocumento(cpf ? QStringLiteral("F") : QStringLiteral("J"), cgc));
    p.Imp(11, 126, formulario::Formata(n.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value(), QStringLiteral("dd/mm/yyyy")));
    p.Imp(13, 24, Coluna(n, "ENDERECO_CLIENTE"));
    p.Imp(13, 81, Coluna(n, "BAIRRO_CLIENTE"));
    p.Imp(13, 109, Coluna(n, "CEP_CLIENTE"));
    const QString saidaNota = Coluna(n, "DATA_SAIDA");
    p.Imp(13, 126, saidaNota.mid(0, 10));
    p.Imp(15, 24, Coluna(n, "CIDADE_CLIENTE"));
    p.Imp(15, 75, Coluna(n, "FONE_CLIENTE"));
    p.Imp(15, 92, Coluna(n, "UF_CLIENTE"));
    p.Imp(15, 102, Coluna(n, "INSCRICAO_ESTADUAL_CLIENTE"));
    p.Imp(15, 126, saidaNota.mid(10, 20));
    if (!fatura.isEmpty()) p.Imp(16, 45, fatura);
}

// The first receivable of the order, as the invoice line of the first sheet shows it.
QString LinhaFatura(const data::Dataset& n, double numero) {
    // An order without receivables gives an empty text, and Cabecalho then prints no invoice line.
    // The rows are sorted by due date and just the first is read, so it is the one that falls due
    // earliest.
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_FaturaLorvane");
    // With 'O' in the configuration the original due date is shown, while the sort still goes by
    // the current one.
    q->SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,\n"
        "       DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
        "       T.VALOR, R.SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_FIN.TITULO_RECEBER T, VELDA.CONFIG_VELDA C\n"
        " WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY T.DATA_VENCIMENTO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(Numero(n, "SEQUENCIAL_PEDIDO"));
    q->Open();
    if (q->Eof()) return QString();
    const QString titulo = Coluna(*q, "NUMERO_TITULO");
    // What stands before the first dash of the title is replaced by the note's number: with number
    // 1234, title 987-2 prints as 1234-2, and a title 987 without a dash prints as 1234-987.
    const int traco = titulo.indexOf(QLatin1Char('-'));
    return QStringLiteral("Titulo : ") + QString::number(qlonglong(numero)) + QLatin1Char('-') +
           (traco < 0 ? titulo : titulo.mid(traco + 1)) + QStringLiteral("  VENC : ") +
           formulario::Formata(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value(), QStringLiteral("dd/mm/yyyy")) +
           QStringLiteral(" Valor : ") + rtl::FloatToStr(Numero(*q, "VALOR"));
}

// The note query does not bring the person type, so it is read here by customer code. A customer
// not found gives an empty text, which Cabecalho treats like a natural person.
QString TipoPessoa(const data::Dataset& n) {
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_TipoPessoa");
    q->SQL().SetText(QStringLiteral("select tipo_pessoa from velda_fin.cliente where codigo_cliente = :codigo_cliente"));
    q->ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(Numero(n, "CODIGO_CLIENTE"));
    q->Open();
    return q->Eof() ? QString() : Coluna(*q, "tipo_pessoa");
}

void ImprimeNota(TF_Nota_Faturada& f, const Forma& forma, formulario::TFormularioNota& p) {
    textprint::TRDprint& rd = f.RDprint1;
    data::Query& n = f.Q_Imprime_Nota;
    const double numero = NumeraEAtualiza(f, rd);
    const QString tipoPessoa = TipoPessoa(n);

    // The item rows, read to their end to plan the sheets before anything is placed.
    data::Query& i = f.Q_Item_Nota_Lorvane;
    i.Close();
    i.ParamByName(QStringLiteral("seq_nota"))->SetAsFloat(Numero(n, "SEQUENCIAL_NOTA_SAIDA"));
    i.Open();
    std::vector<formulario::TCorpoContinuo::Linha> linhas;
    for (i.First(); !i.Eof(); i.Next()) {
        const bool produto = Numero(i, "Id_Item_Saida_Produto") != 0;
        // In the plan a goods row counts one line and brings its value to the carried amount;
        // another row counts two and brings none.
        linhas.push_back({produto ? 1 : 2, produto ? Numero(i, "VALOR_TOTAL_PRODUTO") : 0});
    }
    const formulario::TCorpoContinuo corpo(linhas, 20);

    Cabecalho(p, forma, n, numero, tipoPessoa, LinhaFatura(n, numero));
    p.linha = 18;
    bool continua = false;
    double transportado = 0;
    int k = 0;
    // The index k must keep step with linhas: both loops start at the first row and count each row
    // once, so the plan's answer for k belongs to the row being printed. A row skipped in one loop
    // alone would shift the breaks.
    for (i.First(); !i.Eof(); i.Next(), ++k) {
        ++p.linha;
        if (continua) {
            // The carried amount takes the first body line and pushes the row down: on a further
            // sheet it is on 19 and the row on 20. With nothing carried, the row stays on 19.
            if (transportado != 0) {
                p.Imp(p.linha, 32, QStringLiteral("DE TRANSPORTE .....  ") + rtl::FormatFloat(kValor, transportado));
                ++p.linha;
            }
            continua = false;
        }
        if (Numero(i, "Id_Item_Saida_Produto") != 0) {
            p.Campos(forma.produto, i);
            // Goods rows alone refresh the amount, so a text row just before a break leaves the
            // last sum in place to be carried.
            transportado = corpo.TransportadoApos(k);
        } else if (i.FieldByName(QStringLiteral("Observacao"))->IsNull()) {
            p.Imp(p.linha, 33, Coluna(i, "NOME_PRODUTO").left(35));
            p.Imp(p.linha, 101, formulario::PreencheEsquerda(rtl::FormatFloat(kValor, Numero(i, "VALOR_TOTAL_PRODUTO")), 11));
        } else {
            p.Imp(p.linha, 24, TextoEmUmaLinha(Coluna(i, "Observacao")));
            // The extra step leaves the line below the text free, which makes up the two lines
            // counted for it in the plan.
            ++p.linha;
        }
        // The unfinished sheet must get its carried amount, asterisks and common foot before
        // Novapagina, because from then on positions belong to the new sheet.
        if (corpo.QuebraApos(k)) {
            continua = true;
            ++p.linha;
            p.Imp(p.linha, 32,
                  QStringLiteral("A TRANSPORTAR....    ") + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado));
            p.Campos(RodapeAsteriscos(), n);
            RodapeComum(p, n, numero);
            rd.Novapagina();
            Cabecalho(p, forma, n, numero, tipoPessoa, QString());
            p.linha = 18;
        }
    }
    if (!n.FieldByName(QStringLiteral("OBSERVACAO_NOTA"))->IsNull()) {
        ++p.linha;
        p.Imp(p.linha, 24, TextoEmUmaLinha(Coluna(n, "OBSERVACAO_NOTA")));
        ++p.linha;
    }
    if (!n.FieldByName(QStringLiteral("OBSERVACOES"))->IsNull()) p.Imp(39, 45, Coluna(n, "OBSERVACOES"));
    p.Campos(RodapeFinal(), n);
    RodapeComum(p, n, numero);
}

void Imprime(TF_Nota_Faturada& f, const Forma& forma) {
    formulario::TLayoutNota layout;
    layout.componente = formulario::TComponente::RDprint1;
    // The form's fields run to column 138: the page holds them.
    layout.pagina.linhas = 68;
    layout.pagina.colunas = 140;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S17cpp;
    if (forma.novo) layout.pagina.gerenciador = true;
    layout.portao = formulario::TPortao::Nenhum;
    // Each note is numbered and written back before it is printed.
    layout.numeracao = formulario::TNumeracao::Propria;
    layout.gravacao = formulario::TGravacao::Nenhuma;
    layout.abreNotas = [&f] { AbreNotas(f); };
    // The layout is captured by reference, which holds because both are static objects that
    // outlive the print run.
    saida::ImprimeLayout(f, layout, [&f, &forma](formulario::TFormularioNota& p) { ImprimeNota(f, forma, p); });
}

}  // namespace

void ImprimeNotaSaidaLorvane(TF_Nota_Faturada** f) {
    Imprime(**f, Lorvane());
}

void ImprimeNotaSaidaLorvaneNovo(TF_Nota_Faturada** f) {
    Imprime(**f, LorvaneNovo());
}
