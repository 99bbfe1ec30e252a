/*
 * Writes the orders marked on the grid under key 0, opens its own statement on them and prints one
 * guide per note through the memo-lines layout. The layout is steered by hooks: ValoresDaNota
 * loads the note's parties at the start and for a new note, mudaNota compares the row with the
 * note held in the state, and Fechamento prints the foot. The observation goes through two hooks
 * that share one string, so the one that builds the lines must run before the one that cuts the
 * pieces.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoDramor.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_LayoutPedidoLinhasMemo.h"
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioTolmar.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

// The observation is cut by position in pieces of 126, not by the memo's own line breaks.
constexpr int kPedaco = 126;
// Highest start position, counted from 1: the pieces start at 1, 127, 253, 379 and 505, and the
// sixth, at 631, is past it. So at most five pieces print.
constexpr int kUltimaPosicao = 630;

// One row per note, order, product and composition line. MIN and MAX of a client value are
// compared outside: equal gives the value, different gives DIVERSOS. The outer join keeps products
// without composition; with one, a weight of 200 at 30 percent gives 60 and a quantity of 10 times
// 3 gives 30, while a missing or zero factor leaves the sum whole. ORDER BY NOTAS keeps the rows
// of a note together, which the change-of-note test needs: a note split up would be printed as
// several guides.
const char* const kRelatorio[] = {
    " SELECT TMP.*,",
    "        DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO,",
    "        DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,",
    "        DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    "   FROM (SELECT DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO,",
    "                PROD.ESPECIE_VOLUME NATUREZA_VOLUME,",
    "                EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE,",
    "                EMPRESA.CIDADE CIDADE,",
    "                EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM,",
    "                EMPRESA.RAZAO_SOCIAL REMETENTE,",
    "                MAX(NVL(NOTA.MARCA, ' ')) MARCA,",
    "                MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,",
    "                MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,",
    "                EMPRESA.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM,",
    "                EMPRESA.RAZAO_SOCIAL EMBARCADOR,",
    "                SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,",
    "                ROMANEIO.PLACA_VEICULO PLACA_VEICULO,",
    "                MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI,",
    "                MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM,",
    "                MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI,",
    "                MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,",
    "                TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE,",
    "                ROMANEIO.NUMERO_LACRE NUMERO_LACRE,",
    "                NOTA.NOTA_SAIDA NOTAS,",
    "                DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE,",
    "                DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO,",
    "                COUNT(*) OVER() QUANTIDADE_TOTAL,",
    "                SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL,",
    "                NOTA.DATA_EMISSAO DATA_EMISSAO,",
    "                PROD.SIF SIF,",
    "                PROD.CODIGO_PRODUTO CODIGO_PRODUTO,",
    "                PED.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO",
    "           FROM VELDA_MAT.NOTA_SAIDA NOTA,",
    "                VELDA_FIN.CLIENTE,",
    "                VELDA_FIS.EMPRESA,",
    "                VELDA_VEN.ROMANEIO,",
    "                VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM,",
    "                VELDA_VEN.PRODUTO PROD,",
    "                VELDA_VEN.PEDIDO PED,",
    "                VELDA_VEN.COMPOSICAO_CERTIFICADO C",
    "          WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "            AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "            AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "            AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "            AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "            AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "            AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "            AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "            AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE=0)",
    "            AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "          GROUP BY PROD.DESCRICAO_CERTIFICADO,",
    "                   PROD.DESCRICAO_FATURAMENTO,",
    "                   PROD.ESPECIE_VOLUME,",
    "                   PROD.CODIGO_PRODUTO,",
    "                   EMPRESA.CIDADE||' - '||EMPRESA.UF,",
    "                   EMPRESA.CIDADE,",
    "                   EMPRESA.ENDERECO||' '||EMPRESA.NUMERO,",
    "                   EMPRESA.RAZAO_SOCIAL,",
    "                   EMPRESA.ESTABELECIMENTO_ORIGEM,",
    "                   EMPRESA.RAZAO_SOCIAL,",
    "                   ROMANEIO.NUMERO_LACRE,",
    "                   ROMANEIO.DATA_SAIDA,",
    "                   ROMANEIO.CODIGO_VEICULO,",
    "                   ROMANEIO.PLACA_VEICULO,",
    "                   NOTA.DATA_EMISSAO,",
    "                   NOTA.NOTA_SAIDA,",
    "                   PED.SEQUENCIAL_PEDIDO,",
    "                   PROD.SIF,",
    "                   C.QUANTIDADE,",
    "                   C.PERCENTUAL,",
    "                   C.DESCRICAO) TMP",
    " ORDER BY NOTAS, CODIGO_PRODUTO",
};

// Consignee, sender and shipper of the report row standing (the ARRAVINDA sender replaced), and its note.
void ValoresDaNota(EstadoLinhasMemo& e) {
    // Held in the state because the closing block can run after the report has moved to the next
    // note.
    e.consignatario = e.Campo("CONSIGNATARIO");
    // The match is on the whole name, case included; then both names are replaced, so the shipper
    // in the report row is not used.
    if (e.Campo("REMETENTE") == QLatin1String(kRemetenteArravinda)) {
        e.remetente = RazaoSocialEmpresaArravinda();
        e.embarcador = QString::fromLatin1(kEmbarcadorArravinda);
    } else {
        e.remetente = e.Campo("REMETENTE");
        e.embarcador = e.Campo("EMBARCADOR");
    }
    // Kept as the mark of the current note, for mudaNota to compare and the block to print.
    e.nota = e.Campo("NOTAS");
}

void Fechamento(EstadoLinhasMemo& e) {
    TF_CertificadoInspecao& f = e.f;
    // At a change of note the report already stands on the next note: the block is the finished one's.
    e.Imp(27, 18, e.onde == FechamentoLinhasMemo::Nota ? e.nota : e.Campo("NOTAS"));
    e.Imp(27, 58, f.edSerie->Text());
    e.Imp(27, 76, FormataPeso(e.peso));
    e.Imp(27, 96, FormataQuantidade(e.quantidade, 9));
    e.Imp(27, 122, f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
    e.Imp(29, 28, e.Campo("PONTO_EMBARQUE"));
    e.Imp(29, 84, e.remetente);
    e.Imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
    e.Imp(31, 84, e.Diversos(e.consignatario));
    const QString origem = e.Campo("ESTABELECIMENTO_ORIGEM");
    // A company without an origin text falls back to the S.I.F. of the row's product.
    e.Imp(32, 35, !origem.isEmpty() ? origem : QStringLiteral("S.I.F ") + e.Campo("SIF"));
    e.Imp(32, 86, e.embarcador);
    e.Imp(34, 33, e.Campo("MEIO_TRANSPORTE"));
    if (f.ImprimeDiversos)
        e.Imp(34, 86, QStringLiteral("DIVERSOS"));
    else
        e.Imp(34, 84, e.Campo("DESTINO"));
    e.Imp(35, 35, FormataHoraLacre(f.edHoraLacre->Time()));
    e.Imp(35, 84, e.Campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + e.Campo("SIF"));
    e.Imp(37, 74, FormataVias(f.edVias->Value()));
    // The guide is dated today, not with the note's DATA_EMISSAO.
    const QDate hoje = Hoje();
    e.Imp(39, 98, DiaLinhasMemo(hoje), normal);
    e.Imp(39, 110, MesLinhasMemo(hoje), normal);
    e.Imp(39, 128, AnoLinhasMemo(hoje, false), normal);
}

}  // namespace

void ImprimeGuiaTransitoPedidoDramor(TF_CertificadoInspecao** formulario) {
    TF_CertificadoInspecao& f = **formulario;

    // The orders picked on the grid, in the order they were picked.
    LimpaClausulaIn(0);
    for (int i = 0; i < f.DBGrid2->SelectedRows.Count(); ++i) {
        // The order number is read from the list's current row, so the cursor must move first.
        f.Q_Pedidos->GotoBookmark(f.DBGrid2->SelectedRows[i]);
        InsereClausulaIn(0, f.Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    }
    Data_Base().CommitAtOnce();

    data::Query& q = *f.Q_Relatorio;
    // Add appends, so a statement left from an earlier print has to go first.
    q.SQL().Clear();
    for (const char* linha : kRelatorio) q.SQL().Add(QString::fromLatin1(linha));
    q.Open();

    static const LayoutPedidoLinhasMemo kDramor{12,  15, 5, 76,     96,    115,   "QUANTIDADE", "NATUREZA_VOLUME",
                                                5,   74, 5, 9,      comp17, false, false, false,
                                                normal};
    GanchosLinhasMemo g;
    g.valoresIniciais = ValoresDaNota;
    g.fechamento = Fechamento;
    // Compared as numbers, so leading zeros alone do not start a new guide.
    g.mudaNota = [](EstadoLinhasMemo& e) { return e.Campo("NOTAS").toLongLong() != e.nota.toLongLong(); };
    // Each note is its own guide: its consignee, sender and shipper.
    g.novaNota = ValoresDaNota;
    // The memo's text filled up with " X" and cut to the box's 10 lines, on a copy: the clerk's text
    // beyond them stays in the memo.
    QString copia;
    g.linhasObservacao = [&copia](EstadoLinhasMemo& e) {
        ui::Memo& memo = *e.f.Memo1;
        const QString digitado = memo.Text();
        // An empty memo gives no observation rows and no fill.
        if (digitado.isEmpty()) return QStringList();
        // The memo itself does the wrapping: the filled text is set, its first 10 lines are read
        // and set back, and the text they form goes into copia. The typed text is trimmed first so
        // the fill follows its last character.
        memo.SetText(digitado.trimmed() + RepeteTexto(QStringLiteral(" X"), 2016));
        const QStringList linhas = memo.LineList().mid(0, 10);
        memo.SetLineList(linhas);
        copia = memo.Text();
        // Only after copia is taken, as setting the text replaces the ten lines.
        memo.SetText(digitado);
        return linhas;
    };
    g.textoObservacao = [&copia](EstadoLinhasMemo& e, int i, const QString&) -> std::optional<QString> {
        // Row i counts from 0: i = 1 gives position 127 and takes characters 127 to 252 of copia.
        // The line passed in is ignored.
        const int posicao = 1 + i * kPedaco;
        if (posicao > kUltimaPosicao) return std::nullopt;
        return RemoveCharCertificadoInspecao(e.f, copia.mid(posicao - 1, kPedaco).trimmed());
    };
    // The observation hooks in g hold copia by reference; both live until this call returns.
    ImprimeLayoutPedidoLinhasMemo(f, *f.RDprint2, kDramor, g);
}
