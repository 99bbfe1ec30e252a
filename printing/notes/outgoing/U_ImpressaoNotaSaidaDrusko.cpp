/*
 * Prints invoiced notes that may run over several sheets, with a job for each note. ExigeSerie
 * first checks that a series is available, ImprimeNota then places the sheets, and Grava marks the
 * note and its order once the job is closed and was printed. The last two share a NotaLida, filled
 * while the note's row is current and used after the job. ImprimeNota counts the rows before
 * placing them, so it knows the number of sheets; sheets before the last get asterisks and a
 * carried total in place of the totals, which Totais puts on the last one.
 */
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaDrusko.h"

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

using textprint::comp12;
using textprint::comp20;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");
constexpr int kLinhasFolha = 20;
// The row counter is raised before a row is placed, so the body starts at row 32 and 20 rows end
// at 51; on a continued sheet a carried total takes 32 and the rows run from 33 to 52.
constexpr int kAntesDoCorpo = 31;

QString Coluna(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsString();
}
double Numero(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->AsFloat();
}
bool Nulo(const data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome))->IsNull();
}
QString Valor(double v, int largura = 10) {
    return formulario::PreencheEsquerda(rtl::FormatFloat(kValor, v), largura);
}

std::vector<formulario::Campo> Cabecalho(TF_Nota_Faturada& f) {
    using namespace formulario;
    // Type E customers get a fixed row of zeros as document and ISENTO as registration, whatever
    // the note stores.
    const auto estrangeiro = [](const data::Dataset& n) { return Coluna(n, "TIPO_PESSOA") == QLatin1String("E"); };
    return {
        Literal(4, 110, QStringLiteral("XX")),
        Calculado(4, 155, [&f](const data::Dataset&) { return rtl::FormatFloat(QStringLiteral("000000"), f.numero_nota_inicial); }),
        Fixo(11, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
        Calculado(11, 62,
                  [](const data::Dataset& n) {
                      // The code 5102 is printed as 5.102: its first character, a point and up to
                      // 15 more.
                      const QString c = Coluna(n, "CODIGO_NATUREZA_OPERACAO").trimmed();
                      return c.left(1) + QStringLiteral(".") + c.mid(1, 15);
                  }),
        Fixo(15, 2, QStringLiteral("NOME_CLIENTE")),
        Calculado(15, 110,
                  [estrangeiro](const data::Dataset& n) {
                      return estrangeiro(n) ? QStringLiteral("00.000.000/0000-00")
                                            : MascaraDocumento(Coluna(n, "TIPO_PESSOA"), Coluna(n, "CGC_CLIENTE"));
                  }),
        Fixo(15, 151, QStringLiteral("DATA_EMISSAO"), kData),
        Fixo(17, 2, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(17, 90, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(17, 130, QStringLiteral("CEP_CLIENTE")),
        Fixo(17, 151, QStringLiteral("DATA_SAIDA"), kData),
        Fixo(20, 2, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(20, 75, QStringLiteral("FONE_CLIENTE")),
        Fixo(20, 103, QStringLiteral("UF_CLIENTE")),
        Calculado(20, 115,
                  [estrangeiro](const data::Dataset& n) {
                      return estrangeiro(n) ? QStringLiteral("ISENTO") : Coluna(n, "INSCRICAO_ESTADUAL_CLIENTE");
                  }),
        Calculado(20, 152, [](const data::Dataset&) { return DataHoraServidor().toString(QStringLiteral("HH:mm:ss")); }),
    };
}

std::vector<formulario::Campo> Produto(bool suframa) {
    using namespace formulario;
    std::vector<Campo> t = {
        Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5),
        Corrente(11, QStringLiteral("DESCRICAO"), QString(), 27),
        Corrente(69, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("##,###.000"), 0, 12),
        Corrente(87, QStringLiteral("CODIGO_CLASSIFICACAO"), QString(), 4),
        Corrente(93, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(100, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        Corrente(103, QStringLiteral("QUANTIDADE"), QStringLiteral("##,###.000"), 0, 12),
        Corrente(122, QStringLiteral("VALOR_UNITARIO"), kValor, 0, 9),
        Corrente(145, QStringLiteral("TOTAL_ITEM"), kValor, 0, 10),
    };
    // The rate column is left out for a note that IsentoSuframa reports as exempt.
    if (!suframa) t.push_back(Corrente(160, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0"), 0, 2));
    return t;
}

// The boxes of a sheet that does not close the note.
void Asteriscos(formulario::TFormularioNota& p) {
    // Rows 60 to 72 are those that Totais fills on the last sheet, so a box moved there has to
    // move here too.
    const auto a = [&p](int linha, int coluna, int quantos) { p.Imp(linha, coluna, RepeteCaractere(QLatin1Char('*'), quantos)); };
    for (int linha : {60, 63})
        for (int coluna : {3, 40, 77, 115, 145}) a(linha, coluna, 10);
    a(67, 3, 20);
    p.Imp(67, 89, QStringLiteral("**"));
    a(67, 105, 10);
    p.Imp(67, 124, QStringLiteral("**"));
    a(67, 135, 10);
    a(69, 3, 20);
    a(69, 75, 20);
    p.Imp(69, 124, QStringLiteral("**"));
    a(69, 135, 10);
    p.Imp(72, 3, QStringLiteral("**"));
    for (int coluna : {30, 45, 75, 105, 150}) a(72, coluna, 10);
}

QString Folha(int folha, int folhas) {
    return rtl::FormatFloat(QStringLiteral("00"), folha) + QStringLiteral(" / ") + rtl::FormatFloat(QStringLiteral("00"), folhas);
}

// Runs on every sheet, the closing one included, so that each stub carries the note's number.
void Canhoto(TF_Nota_Faturada& f, formulario::TFormularioNota& p, const data::Dataset& n) {
    p.Imp(90, 80, Coluna(n, "NOME_FANTAZIA"));
    p.Imp(90, 132, Coluna(n, "PLACA_VEICULO"));
    p.Imp(90, 151, rtl::FormatFloat(QStringLiteral("000000"), f.numero_nota_inicial));
}

void Totais(TF_Nota_Faturada& f, formulario::TFormularioNota& p, const data::Dataset& n) {
    p.Imp(60, 3, Valor(Numero(n, "BASE_ICMS")));
    p.Imp(60, 40, Valor(Numero(n, "IMPOSTO_ICMS")));
    p.Imp(60, 145, Valor(Numero(n, "TOTAL_PRODUTOS")));
    // Freight shows as 0,00 only if the parameter is 0 and the freight row is missing or has a
    // type other than 1. Q_Frete must therefore be open for this note before Totais runs.
    const bool semFrete = f.Q_Parametros.FieldByName(QStringLiteral("IMPRIME_FRETE_NOTA"))->AsInteger() == 0 &&
                          (f.Q_Frete.Eof() || f.Q_Frete.FieldByName(QStringLiteral("TIPO_FRETE"))->AsString() != QLatin1String("1"));
    p.Imp(63, 3, semFrete ? formulario::PreencheEsquerda(QStringLiteral("0,00"), 10) : Valor(Numero(n, "FRETE")));
    p.Imp(63, 40, Valor(Numero(n, "DESPESAS_ACESSORIAS")));
    p.Imp(63, 110, Valor(Numero(n, "VALOR_TOTAL_IPI")));
    p.Imp(63, 145, Valor(Numero(n, "VALOR_TOTAL")));
    p.Imp(67, 2, Coluna(n, "RAZAO_SOCIAL_TRANSPORTADORA"));
    p.Imp(67, 89, Coluna(n, "TIPO_FRETE"));
    p.Imp(67, 105, Coluna(n, "PLACA_VEICULO"));
    QString cgc = Coluna(n, "CGC_TRANSPORTADORA");
    const QString tipo = Coluna(n, "TIPO_PESSOA_TRANSP");
    // A lone point is printed as it stands; other numbers get the CNPJ mask for J and the CPF mask
    // for F, and a different person type leaves the number unmasked.
    if (cgc != QLatin1String(".")) {
        if (tipo == QLatin1String("J"))
            cgc = FormataCNPJ(cgc);
        else if (tipo == QLatin1String("F"))
            cgc = FormataCPF(cgc);
    }
    p.Imp(67, 135, cgc);
    p.Imp(69, 2, Coluna(n, "ENDERECO_TRANSPORTADORA"));
    p.Imp(69, 75, Coluna(n, "CIDADE_TRANSPORTADORA"));
    p.Imp(69, 124, Coluna(n, "UF_TRANSPORTADORA"));
    const QString inscricao = Coluna(n, "INSCRICAO_ESTADUAL_TRANSP");
    if (!Nulo(n, "INSCRICAO_ESTADUAL_TRANSP") && inscricao != QLatin1String("0")) p.Imp(69, 135, inscricao);
    p.Imp(72, 6, Coluna(n, "QUANTIDADE_VOLUMES"));
    p.Imp(72, 30, Coluna(n, "ESPECIE_VOLUMES"));
    p.Imp(72, 50, Coluna(n, "MARCA"));
    if (Coluna(n, "TIPO_PESSOA") == QLatin1String("E"))
        p.Imp(72, 90, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("###.00"), Numero(n, "PESO_BRUTO")), 10));
    p.Imp(72, 150, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("###.00"), Numero(n, "PESO_LIQUIDO")), 10));
}

void Classificacoes(formulario::TFormularioNota& p, const data::Dataset& n, int primeira) {
    data::Query q(&Data_Base());
    for (const char* linha : {" SELECT /*PRG#6197*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
                              "        CF.CODIGO_NCM Classificacao_Fiscal ", "   FROM Velda_Fis.Classificacao_Fiscal CF, ",
                              "        VELDA_VEN.PRODUTO P, ", "        VELDA_VEN.ITEM_SAIDA_PRODUTO NS ",
                              "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
                              "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
                              "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "})
        q.SQL().Add(QString::fromLatin1(linha));
    q.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(Numero(n, "SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    // At most eight rows, 77 to 84 or 78 to 85, which keeps the list above the sheet count at row
    // 89 and the stub at row 90.
    for (int k = 0; !q.Eof() && k < 8; q.Next(), ++k)
        p.Imp(primeira + k, 2, Coluna(q, "Codigo_Classificacao") + QStringLiteral("-") + Coluna(q, "Classificacao_Fiscal"));
}

// What the note's own write needs, read while its row is current.
struct NotaLida {
    // False until ImprimeNota has read a note, so Grava does nothing for a note that was not laid
    // out.
    bool gravar = false;
    double nota = 0, pedido = 0;
    int empresa = 0;
};

void ImprimeNota(TF_Nota_Faturada& f, formulario::TFormularioNota& p, NotaLida& lida) {
    textprint::TRDprint& rd = p.Impressora();
    data::Query& n = f.Q_Imprime_Nota;
    const double chave = Numero(n, "SEQUENCIAL_NOTA_SAIDA");
    lida = {Coluna(n, "SITUACAO") != QLatin1String("I"), chave, Numero(n, "SEQUENCIAL_PEDIDO"),
            n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()};
    const bool suframa = saida::IsentoSuframa(n);

    // The rows, read to their end so the sheets are known before anything is placed: 20 on every
    // sheet, a new sheet only when a further row follows.
    data::Query& i = f.Q_Item_Nota;
    i.Close();
    // Q_Item_Nota borrows the text of Q_Item_Nota_Geral; the query is closed before the change and
    // the parameter set after it, as the parameter belongs to the new text.
    i.SQL().SetText(f.Q_Item_Nota_Geral.SQL().Text());
    i.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave);
    i.Open();
    int linhas = 0;
    for (i.First(); !i.Eof(); i.Next()) ++linhas;
    i.First();
    // Rounded up: 20 rows give one sheet, 21 give two, and a note without rows still gets one.
    const int folhas = std::max(1, (linhas + kLinhasFolha - 1) / kLinhasFolha);

    const std::vector<formulario::Campo> cabecalho = Cabecalho(f);
    p.Campos(cabecalho, n);

    {
        data::Query& fa = f.Q_Fatura;
        fa.Close();
        fa.ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(chave);
        fa.Open();
        int linha = 25;
        // Two instalments share a row, the first at columns 52 and 90, the second at 120 and 149;
        // a third one starts row 26.
        for (int k = 0; !fa.Eof(); fa.Next(), ++k) {
            const bool segunda = k % 2 == 1;
            p.Imp(linha, segunda ? 149 : 90, formulario::Formata(fa.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value(), kData));
            p.Imp(linha, segunda ? 120 : 52, AlinhaDireita(rtl::FormatFloat(kValor, Numero(fa, "VALOR")), 10));
            if (segunda) ++linha;
        }
    }

    // Decides whether rows of type 3 show their text: they do only on a note with the lowest
    // loading order.
    const bool primeiraDaLista = Numero(n, "ORDEM_CARREGAMENTO") == Numero(n, "MENOR_ORDEM_CARREGAMENTO");
    const std::vector<formulario::Campo> produto = Produto(suframa);
    p.linha = kAntesDoCorpo;
    int naFolha = 0, folha = 0;
    // Set when a sheet has been closed and cleared by the next row, which opens the new sheet with
    // the carried total if that is above 0.
    bool pendente = false;
    double transportado = 0;
    QString tipoFrete;
    for (int k = 0; !i.Eof(); i.Next(), ++k) {
        ++p.linha;
        if (pendente && transportado > 0) {
            p.Imp(p.linha, 8, QStringLiteral("DE TRANSPORTE") + RepeteCaractere(QLatin1Char('.'), 43), comp12);
            p.Imp(p.linha, 65, Valor(transportado), comp12);
            ++p.linha;
        }
        pendente = false;
        // Counts query rows, not printed lines: a type 3 row that prints nothing still uses its
        // row and its place among the 20, which keeps the count in step with folhas.
        ++naFolha;
        const double total = Numero(i, "TOTAL_ITEM");
        const int tipo = i.FieldByName(QStringLiteral("TIPO"))->AsInteger();
        // The first filled column decides the kind of row: a product code, then an observation,
        // then TIPO. Only products add to the carried total; products of 500 and 300 and a type 2
        // discount of 50 carry 750.
        if (!Nulo(i, "CODIGO_PRODUTO")) {
            p.Campos(produto, i);
            transportado = hostdb::decimal::add(transportado, total);
        } else if (!Nulo(i, "OBSERVACAO_CORPO")) {
            p.Imp(p.linha, 2, TextoEmUmaLinha(Coluna(i, "OBSERVACAO_CORPO")), comp20);
            if (Numero(i, "DESCONTO_SUFRAMA") != 0) p.Imp(p.linha, 65, Valor(Numero(i, "DESCONTO_SUFRAMA")));
        } else if (tipo == 3) {
            if (primeiraDaLista) {
                p.Imp(p.linha, 11, Coluna(i, "DESCRICAO").left(40));
                if (total > 0) p.Imp(p.linha, 65, Valor(total));
            }
        } else {
            p.Imp(p.linha, 2, Coluna(i, "DESCRICAO").left(40));
            if (total > 0) p.Imp(p.linha, 65, Valor(total));
            // A discount lowers what is carried to the next sheet.
            if (tipo == 2) transportado = hostdb::decimal::sub(transportado, total);
        }
        // The last row's freight type is the one that stays, and Q_Frete is opened with it after
        // the loop.
        tipoFrete = Coluna(i, "TIPO_FRETE");
        // The second test holds back the break when the 20th row is also the last, so 20 rows stay
        // on one sheet and the totals are not left alone on a second.
        if (naFolha == kLinhasFolha && k + 1 < linhas) {
            pendente = true;
            ++p.linha;
            p.Imp(p.linha, 8, QStringLiteral("A TRANSPORTAR") + RepeteCaractere(QLatin1Char('.'), 43), comp12);
            p.Imp(p.linha, 66, formulario::PreencheEsquerda(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), transportado), 9),
                  comp12);
            ++folha;
            Asteriscos(p);
            p.Imp(89, 153, Folha(folha, folhas));
            Canhoto(f, p, n);
            // The old sheet has to be complete before the feed: carried total, asterisks, sheet
            // count and stub. Afterwards header, row and count start again, while transportado
            // keeps running.
            rd.Novapagina();
            p.Campos(cabecalho, n);
            p.linha = kAntesDoCorpo;
            naFolha = 0;
        }
    }

    f.Q_Frete.Close();
    f.Q_Frete.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(chave);
    f.Q_Frete.ParamByName(QStringLiteral("TIPO_FRETE"))->SetAsString(tipoFrete);
    f.Q_Frete.Open();
    Totais(f, p, n);
    if (folhas > 1) p.Imp(89, 153, Folha(folhas, folhas));
    Classificacoes(p, n, folhas > 1 ? 78 : 77);
    Canhoto(f, p, n);
}

// The series the note is written with: the company's when it numbers its notes, else "1"; null when
// the company numbers its notes and has no series.
QVariant Serie(int empresa) {
    data::Query par(&Data_Base());
    par.SQL().Add(QStringLiteral("select controla_numeracao_nota, serie from velda_ven.parametros "));
    par.SQL().Add(QStringLiteral(" where codigo_empresa = :empresa "));
    par.ParamByName(QStringLiteral("empresa"))->SetAsInteger(empresa);
    par.Open();
    // A company without a parameter row counts as one that does not number its notes, so it gets
    // 1.
    const bool controla = !par.Eof() && par.FieldByName(QStringLiteral("controla_numeracao_nota"))->AsInteger() != 0;
    if (!controla) return QStringLiteral("1");
    const data::Field* serie = par.FieldByName(QStringLiteral("serie"));
    return serie->IsNull() ? QVariant() : QVariant(serie->AsString());
}

// A note to be written needs its company's series: without it the run stops before the note's job opens.
void ExigeSerie(TF_Nota_Faturada& f) {
    data::Query& n = f.Q_Imprime_Nota;
    // The same test as for NotaLida::gravar: a note that will not be written needs no series.
    if (Coluna(n, "SITUACAO") == QLatin1String("I")) return;
    const int empresa = n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    if (!Serie(empresa).isNull()) return;
    ui::MessageDlg(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, "
                                  "para a empresa ") +
                       QString::number(empresa) + QStringLiteral("."),
                   ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// The note and its order marked printed, with the company's series when it numbers its notes.
void Grava(const NotaLida& lida) {
    // A reprint leaves the stored series and print date as they are.
    if (!lida.gravar) return;
    const QString serie = Serie(lida.empresa).toString();
    data::Query q(&Data_Base());
    // Both updates and the commit travel as one block, so an error in either update skips the
    // commit; note and order are not committed one without the other.
    for (const char* linha : {" BEGIN ", " UPDATE VELDA_MAT.NOTA_SAIDA ", "    SET SITUACAO = 'I', ", "        SERIE    = :serie  ",
                              "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ", " UPDATE VELDA_VEN.PEDIDO ",
                              "    SET DATA_IMPRESSAO_NOTA = SYSDATE ", "  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ",
                              " COMMIT; ", " END; "})
        q.SQL().Add(QString::fromLatin1(linha));
    q.ParamByName(QStringLiteral("serie"))->SetAsString(serie);
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(lida.nota);
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(lida.pedido);
    q.ExecSQL();
}

}  // namespace

void ImprimeNotaSaidaDrusko(TF_Nota_Faturada** endereco) {
    TF_Nota_Faturada& f = **endereco;
    formulario::TLayoutNota layout;
    layout.pagina.linhas = 96;
    layout.pagina.colunas = 175;
    layout.pagina.lpp = textprint::Oito;
    layout.pagina.fonte = textprint::S20cpp;
    layout.pagina.gerenciador = true;
    layout.pagina.preview = true;
    layout.previewProprio = true;
    // One dialog and one job per note, so that the result passed to aposFechar concerns a single
    // note.
    layout.portao = formulario::TPortao::SetupPorNota;
    layout.trabalho = formulario::TTrabalho::PorNota;
    layout.numeracao = formulario::TNumeracao::Guardada;
    // The layout writes nothing itself; Grava does it through aposFechar.
    layout.gravacao = formulario::TGravacao::Nenhuma;
    // A note is written only when it was printed from the preview.
    NotaLida lida;
    layout.antesDoTrabalho = [&f] { ExigeSerie(f); };
    // Both callbacks hold lida by reference, so it must live until ImprimeLayout returns. The
    // print callback fills it and this one reads it.
    layout.aposFechar = [&lida](bool impresso) {
        if (impresso) Grava(lida);
    };
    saida::ImprimeLayout(f, layout, [&f, &lida](formulario::TFormularioNota& p) { ImprimeNota(f, p, lida); });
}
