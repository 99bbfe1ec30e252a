/*
 * Builds the certificate screen in code and runs its print job. The constructor sets up the
 * queries, then the data sources and controls bound to them, and only then opens the data and
 * fills the parameter edits. Imprime turns the clerk's selection into rows of a key table, opens
 * the report over them and leaves rows, totals and flags in the form's public members, where the
 * layout finds them while ExecutaExportacao runs. Three fixed lists of export names decide whether
 * a name may run, on which printer and on what page size. The steps of Imprime depend on their
 * order: observations and selection before the report, totals before the layout, page size before
 * the job opens.
 */
#include "platform/host/forms/U_CertificadoInspecao.h"

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The report rows: the items of the selected orders' notes grouped by product line, with their lots'
// weight and count.
const char* const kRelatorio =
    "SELECT Y.*,\n"
    "       CASE WHEN Y.NOTA_INI = Y.NOTA_FIM THEN TO_CHAR(Y.NOTA_INI)\n"
    "            ELSE Y.NOTA_INI || ' a ' || Y.NOTA_FIM END NOTAS,\n"
    "       CASE WHEN Y.CONSIGNATARIO_INI = Y.CONSIGNATARIO_FIM THEN Y.CONSIGNATARIO_INI\n"
    "            ELSE 'DIVERSOS' END CONSIGNATARIO,\n"
    "       CASE WHEN Y.DESTINO_INI = Y.DESTINO_FIM THEN Y.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
    "       CASE WHEN Y.ENDERECO_DESTINO_INI = Y.ENDERECO_DESTINO_FIM THEN Y.ENDERECO_DESTINO_INI\n"
    "            ELSE 'DIVERSOS' END ENDERECO_DESTINO\n"
    "  FROM (SELECT X.*,\n"
    "               MIN(X.NOTA_MIN) OVER () NOTA_INI,\n"
    "               MAX(X.NOTA_MAX) OVER () NOTA_FIM\n"
    "          FROM (SELECT NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO) DESCRICAO,\n"
    "                       PROD.ESPECIE_VOLUME NATUREZA_VOLUME,\n"
    "                       PROD.EMBALAGEM,\n"
    "                       PROD.VALIDADE_CERTIFICADO producao_validade_produto,\n"
    "                       EMP.CODIGO_EMPRESA,\n"
    "                       EMP.CIDADE || ' - ' || EMP.UF CIDADE,\n"
    "                       EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,\n"
    "                       EMP.NOME_FANTASIA,\n"
    "                       EMP.RAZAO_SOCIAL REMETENTE,\n"
    "                       EMP.RAZAO_SOCIAL EMBARCADOR,\n"
    "                       EMP.ESTABELECIMENTO_ORIGEM,\n"
    "                       EMP.SIF,\n"
    "                       EMP.SIF SIF_EMPRESA,\n"
    "                       NVL(MAX(NOTA.MARCA), ' ') MARCA,\n"
    "                       ROM.NUMERO_LACRE,\n"
    "                       TO_CHAR(ROM.DATA_SAIDA, 'HH24:MI') HORA_LACRE,\n"
    "                       'Rodoviario - ' || ' PLACA: ' || ROM.PLACA_VEICULO MEIO_TRANSPORTE,\n"
    "                       ROM.PLACA_VEICULO,\n"
    "                       ROM.PLACA_VEICULO\n"
    "                         || CASE WHEN ROM.PLACA_CARRETA IS NOT NULL THEN '/' || ROM.PLACA_CARRETA END\n"
    "                         || CASE WHEN ROM.PLACA_CARRETA2 IS NOT NULL THEN '/' || ROM.PLACA_CARRETA2 END PLACAS,\n"
    "                       NOTA.DATA_EMISSAO,\n"
    "                       PED.OBSERVACAO_CERTIFICADO,\n"
    "                       PED.SEQUENCIAL_PEDIDO,\n"
    "                       ITEM.SEQUENCIAL_PRODUTO,\n"
    "                       MIN(CLI.RAZAO_SOCIAL) CONSIGNATARIO_INI,\n"
    "                       MAX(CLI.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
    "                       MIN(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_INI,\n"
    "                       MAX(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_FIM,\n"
    "                       MIN(CLI.ENDERECO) ENDERECO_DESTINO_INI,\n"
    "                       MAX(CLI.ENDERECO) ENDERECO_DESTINO_FIM,\n"
    "                       NVL(SUM(LOTE.PESO), 0) PESO,\n"
    "                       COUNT(LOTE.ID_ITEM_SAIDA_PRODUTO_LOTE) QUANTIDADE,\n"
    "                       COUNT(LOTE.ID_ITEM_SAIDA_PRODUTO_LOTE) NUMERO_VOLUMES,\n"
    "                       MIN(NOTA.NOTA_SAIDA) NOTA_MIN,\n"
    "                       MAX(NOTA.NOTA_SAIDA) NOTA_MAX\n"
    "                  FROM VELDA_MAT.NOTA_SAIDA NOTA\n"
    "                  JOIN VELDA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NOTA.SEQUENCIAL_PEDIDO\n"
    "                  JOIN VELDA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
    "                  JOIN VELDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
    "                  LEFT JOIN VELDA_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = PED.SEQUENCIAL_ROMANEIO\n"
    "                  JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM\n"
    "                    ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
    "                  LEFT JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE LOTE\n"
    "                    ON LOTE.ID_ITEM_SAIDA_PRODUTO = ITEM.ID_ITEM_SAIDA_PRODUTO\n"
    "                  JOIN VELDA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO\n"
    "                 WHERE NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "                   AND NOTA.SITUACAO IN ('G', 'I')\n"
    "                 GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO, PROD.ESPECIE_VOLUME, PROD.EMBALAGEM,\n"
    "                          PROD.VALIDADE_CERTIFICADO,\n"
    "                          EMP.CODIGO_EMPRESA, EMP.CIDADE, EMP.UF, EMP.NOME_FANTASIA, EMP.RAZAO_SOCIAL,\n"
    "                          EMP.ESTABELECIMENTO_ORIGEM, EMP.SIF, ROM.NUMERO_LACRE, ROM.DATA_SAIDA,\n"
    "                          ROM.PLACA_VEICULO, ROM.PLACA_CARRETA, ROM.PLACA_CARRETA2, NOTA.DATA_EMISSAO,\n"
    "                          PED.OBSERVACAO_CERTIFICADO, PED.SEQUENCIAL_PEDIDO, ITEM.SEQUENCIAL_PRODUTO) X) Y\n"
    " ORDER BY Y.DESCRICAO, Y.SEQUENCIAL_PEDIDO";

// The plants' S.I.F. numbers of the selected orders: of the line (or the label parameters) that
// produced each shipped box, else of the order's own company.
const char* const kSif =
    "SELECT DISTINCT SIF FROM (\n"
    "  SELECT EMP.SIF\n"
    "    FROM VELDA_VEN.ITEM_PEDIDO IP\n"
    "    JOIN VELDA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
    "    JOIN VELDA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE\n"
    "    LEFT JOIN VELDA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = LE.ID_LINHA_PRODUCAO\n"
    "    LEFT JOIN VELDA_PCP.PARAMETRO_NUMERO_ETIQUETA PNE\n"
    "      ON LE.ID_LINHA_PRODUCAO IS NULL AND PNE.CODIGO_PLANTA = SUBSTR(LE.NUMERO_CAIXA, -3)\n"
    "    JOIN VELDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NVL(LP.CODIGO_EMPRESA, PNE.CODIGO_EMPRESA)\n"
    "   WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "     AND (LP.ID_LINHA_PRODUCAO IS NULL OR LP.CODIGO_FABRICA = SUBSTR(LE.NUMERO_CAIXA, -3))\n"
    "  UNION\n"
    "  SELECT EMP.SIF\n"
    "    FROM VELDA_VEN.PEDIDO P\n"
    "    JOIN VELDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "    JOIN VELDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "   WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "     AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOTE IPL\n"
    "                      WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO))\n"
    " WHERE SIF IS NOT NULL\n"
    " ORDER BY SIF";

}  // namespace

// The names a configuration may ask for; Imprime refuses the rest. The list is a function-local
// static, built on the first call and alive until the program ends, so the returned reference
// stays valid. Matching is exact and case-sensitive, so the mixed spellings ("ex_impressao_..."
// beside "ex_Impressao...") must be kept as they are. A name added here goes to RDprint1 with the
// 44-line page unless it is also entered in ImprimeNaSegunda or FormularioLongo.
const QStringList& TF_CertificadoInspecao::ExportacoesCertificado() {
    static const QStringList nomes = {
        "ex_impressao_certificado_sanitario_avulso_dramor",
        "ex_impressao_certificado_sanitario_tolmar",
        "ex_impressao_certificado_sanitario_tolmarnorte",
        "ex_impressao_certificado_sanitario_dramor",
        "ex_impressao_certificado_sanitario_quissa",
        "ex_impressao_certificado_sanitario_nevasco",
        "ex_impressao_certificado_sanitario_nevasco_ombrela",
        "ex_impressao_certificado_sanitario_nevasco_borvala",
        "ex_ImpressaoCertificadoSanitarioNevascoTorbel",
        "ex_impressao_certificado_sanitario_marvesk",
        "ex_impressao_certificado_sanitario_marvesk_dorvaz",
        "ex_impressao_certificado_sanitario_fenwal",
        "ex_impressao_certificado_sanitario_sanvite",
        "ex_impressao_certificado_sanitario_trindeo",
        "ex_impressao_certificado_sanitario_orlisa",
        "ex_impressao_certificado_sanitario_demanta",
        "ex_impressao_certificado_sanitario_quorfe",
        "ex_impressao_certificado_sanitario_zorvic_alimentos",
        "ex_impressao_guia_transito_avulso_dramor",
        "ex_impressao_guia_transito_tolmar",
        "ex_impressao_guia_transito_tolmarnorte",
        "ex_impressao_guia_transito_ostrel",
        "ex_impressao_guia_transito_dramorbeef",
        "ex_ImpressaoGuiaTransitoQuissa",
        "ex_impressao_guia_transito_lorvane",
        "ex_impressao_guia_transito_nevasco",
        "ex_impressao_guia_transito_nevasco_ombrela",
        "ex_ImpressaoGuiaTransitoNevascoTorbel",
        "ex_impressao_guia_transito_quintrel",
        "ex_impressao_guia_transito_marvesk",
        "ex_impressao_guia_transito_marvesk_dorvaz",
        "ex_ImpressaoGuiaTransitoBrumal",
        "ex_impressao_guia_transito_brumal_fonteval",
        "ex_impressao_guia_transito_torbel",
        "ex_impressao_guia_transito_trindeo",
        "ex_impressao_guia_transito_demanta",
        "ex_impressao_guia_transito_quorfe",
        "ex_impressao_guia_transito_zorvic_alimentos",
    };
    return nomes;
}

// Answers from a fixed list, and a name that is not in it means RDprint1. The export is handed
// only its name, never the printer, so this list has to agree with the printer object the layout
// itself writes to: Imprime opens, sizes and closes the job on the one chosen here.
bool TF_CertificadoInspecao::ImprimeNaSegunda(const QString& exportacao) {
    static const QStringList segunda = {
        "ex_impressao_certificado_sanitario_tolmar",
        "ex_impressao_certificado_sanitario_tolmarnorte",
        "ex_impressao_certificado_sanitario_dramor",
        "ex_impressao_certificado_sanitario_marvesk_dorvaz",
        "ex_impressao_guia_transito_tolmar",
        "ex_impressao_guia_transito_tolmarnorte",
        "ex_impressao_guia_transito_dramorbeef",
        "ex_impressao_guia_transito_lorvane",
        "ex_impressao_guia_transito_quintrel",
        "ex_impressao_guia_transito_marvesk",
        "ex_impressao_guia_transito_marvesk_dorvaz",
    };
    return segunda.contains(exportacao);
}

// None of these names appears in ImprimeNaSegunda, so the long page is in practice set on
// RDprint1. Imprime tests this list first, so a name entered in both lists would get the long page
// on RDprint2.
bool TF_CertificadoInspecao::FormularioLongo(const QString& exportacao) {
    static const QStringList longos = {
        "ex_impressao_certificado_sanitario_nevasco",
        "ex_impressao_certificado_sanitario_nevasco_ombrela",
        "ex_impressao_certificado_sanitario_nevasco_borvala",
        "ex_ImpressaoCertificadoSanitarioNevascoTorbel",
    };
    return longos.contains(exportacao);
}

// Imprime shows this one text for several cases alike: no configuration row, a blank name, a name
// outside ExportacoesCertificado, and no function set in ExecutaExportacao.
QString TF_CertificadoInspecao::MensagemSemLayout() {
    return QStringLiteral("Layout de impressão não configurado!");
}

// Leaves the screen ready to print: companies listed, the loading list's orders all selected and
// the parameters filled. The db pointer is kept for Imprime, which creates its own short-lived
// queries on it, so the session must outlive the form. ExecutaExportacao is not set here; until
// someone sets it, Imprime ends with the warning.
TF_CertificadoInspecao::TF_CertificadoInspecao(ui::Component* owner, data::Database* db, double romaneio)
    : ui::Form(owner, QStringLiteral("F_CertificadoInspecao")), db_(db) {
    SetCaption(QStringLiteral("Certificado Inspeção"));
    SetClientWidth(760);
    SetClientHeight(556);

    // Owner and parent are passed apart because they differ for the controls inside
    // gbTransferencia: the form owns them, while the group box holds them and is the origin of
    // their coordinates.
    auto rotulo = [](ui::Component* dono, ui::Control* pai, const QString& nome, const QString& texto, int x, int y,
                     int w) {
        auto* l = new ui::Label(dono, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto edit = [](ui::Component* dono, ui::Control* pai, const QString& nome, int x, int y, int w) {
        auto* e = new ui::Edit(dono, nome, pai);
        e->SetBounds(x, y, w, 21);
        return e;
    };

    // The list holds only companies the database function permits to the session's user, which is
    // why PosicionaEmpresa may fail to find a code. NOME_EMPRESA and CIDADE are aliases, and the
    // grid column below looks its field up by the alias.
    Q_Empresa = std::make_unique<data::Query>(db, QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL NOME_EMPRESA, CIDADE || ' - ' || UF CIDADE\n"
        "  FROM VELDA_FIS.EMPRESA\n"
        " WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        " ORDER BY RAZAO_SOCIAL"));
    // Reads the view, while UPD_Pedidos writes to the table. The key SEQUENCIAL_PEDIDO must stay
    // among the selected columns: the update finds its row by it, and Imprime copies it into the
    // selection.
    Q_Pedidos = std::make_unique<data::Query>(db, QStringLiteral("Q_Pedidos"));
    Q_Pedidos->SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, OBSERVACAO_CERTIFICADO\n"
        "  FROM VELDA_VEN.V_PEDIDO\n"
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY ORDEM_CARREGAMENTO"));
    // Only the observation can be written back. The OLD_ prefix binds the key as it was when the
    // row was read, so the statement hits the row that was fetched.
    UPD_Pedidos = std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_Pedidos"));
    UPD_Pedidos->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO\n"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"));
    // With cached updates a posted observation stays in memory until Imprime calls ApplyUpdates;
    // closing the screen without printing does not write it to the database.
    Q_Pedidos->SetCachedUpdates(true);
    Q_Pedidos->SetUpdateObject(UPD_Pedidos.get());
    // The statement works in three layers. The innermost gives one row per order, product and the
    // other grouped columns; lots are outer-joined, so an item without lots still appears, with
    // weight 0 and count 0. The middle layer takes the lowest and highest note over the whole
    // result, so each row carries the same range: notes 101 to 105 give "101 a 105", a lone 101
    // gives "101". The outer layer compares the lowest and highest name within a row, so two
    // different consignees in one group become "DIVERSOS".
    Q_Relatorio = std::make_unique<data::Query>(db, QStringLiteral("Q_Relatorio"));
    Q_Relatorio->SQL().SetText(QString::fromUtf8(kRelatorio));
    Q_Verifica_Imprime_Dados = std::make_unique<data::Query>(db, QStringLiteral("Q_Verifica_Imprime_Dados"));
    Q_Verifica_Imprime_Dados->SQL().SetText(QStringLiteral(
        "SELECT IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA\n"
        "  FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Only the statement is set here, and it reads key 0 of CLAUSULA_IN, so it gives the right
    // orders only when opened after Imprime has filled that key. The last three characters of a
    // box number name its plant: a box ending in 012 must match CODIGO_FABRICA of its line when it
    // has one, else it is looked up by CODIGO_PLANTA. Items without lots fall to the second half
    // of the UNION, which takes the order's own company.
    Q_SIF = std::make_unique<data::Query>(db, QStringLiteral("Q_SIF"));
    Q_SIF->SQL().SetText(QString::fromUtf8(kSif));
    // NVL covers a parameter row whose columns are null. A company with no row at all is covered
    // in CarregaParametros with the same values 1, 0 and 3, so the two places must change
    // together.
    Q_Paramentros_Impressao = std::make_unique<data::Query>(db, QStringLiteral("Q_Paramentros_Impressao"));
    Q_Paramentros_Impressao->SQL().SetText(QStringLiteral(
        "SELECT NVL(SERIE_CERTIFICADO, 1) SERIE, NVL(GRAUS_CERTIFICADO, 0) GRAUS, NVL(VIAS_CERTIFICADO, 3) VIAS\n"
        "  FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The sources point at the queries without owning them. Members are destroyed in reverse order
    // of declaration, and the header declares the sources after the queries, so a source goes
    // before the query it points at.
    DS_Empresa = std::make_unique<data::DataSource>(Q_Empresa.get(), QStringLiteral("DS_Empresa"));
    DS_Pedidos = std::make_unique<data::DataSource>(Q_Pedidos.get(), QStringLiteral("DS_Pedidos"));

    LblEmpresa = rotulo(this, this, QStringLiteral("LblEmpresa"), QStringLiteral("Empresa"), 8, 8, 360);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(8, 24, 360, 90);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    DBGrid1->SetReadOnly(true);
    LblPedidos = rotulo(this, this, QStringLiteral("LblPedidos"), QStringLiteral("Pedidos do Romaneio"), 376, 8, 376);
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), this);
    DBGrid2->SetBounds(376, 24, 376, 90);
    // Multiple selection lets one certificate cover several orders; Imprime reads SelectedRows,
    // not the current row, to decide what is printed. The grid itself is read-only, and the
    // observation is typed in DBMemo1 instead.
    DBGrid2->SetOptions(DBGrid2->Options() | ui::dgMultiSelect | ui::dgRowSelect);
    DBGrid2->SetReadOnly(true);
    // The grids' titles in the clerk's words, not the columns' names.
    const auto coluna = [](ui::DBGrid* grade, const char* campo, const char* titulo, int largura) {
        auto* c = grade->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        // Titles contain accents and are decoded as UTF-8; the field names are plain ASCII, for
        // which Latin-1 is enough.
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    };
    coluna(DBGrid1, "CODIGO_EMPRESA", "Código", 50);
    coluna(DBGrid1, "NOME_EMPRESA", "Empresa", 260);
    coluna(DBGrid2, "SEQUENCIAL_PEDIDO", "Pedido", 60);
    coluna(DBGrid2, "CODIGO_EMPRESA", "Empresa", 50);
    coluna(DBGrid2, "OBSERVACAO_CERTIFICADO", "Observação do Certificado", 240);

    rgTipoDocumento = new ui::RadioGroup(this, QStringLiteral("rgTipoDocumento"), this);
    rgTipoDocumento->SetCaption(QStringLiteral("Tipo Documento"));
    rgTipoDocumento->SetBounds(8, 122, 744, 42);
    rgTipoDocumento->SetColumns(3);
    // The order of these captions must follow the enum in the header, because Imprime compares
    // ItemIndex with kGuiaTransito: the first caption is index 0, the guide.
    rgTipoDocumento->SetItems({QStringLiteral("Guia de Trânsito"), QStringLiteral("Certificado Sanitário"),
                               QStringLiteral("Certificado Adicional")});
    rgTipoDocumento->SetItemIndex(kCertificadoSanitario);

    // From here y is the top of the current row of fields: labels sit at y and their edits 16
    // below it, so this row has labels at 172 and edits at 188.
    int y = 172;
    LblNumero = rotulo(this, this, QStringLiteral("LblNumero"), QStringLiteral("Número"), 8, y, 80);
    edNumeroDocumento = new ui::NumEdit(this, QStringLiteral("edNumeroDocumento"), this);
    edNumeroDocumento->SetBounds(8, y + 16, 80, 21);
    edNumeroDocumento->SetDecimals(0);
    edNumeroDocumento->SetAlignment(ui::taRightJustify);
    LblSerie = rotulo(this, this, QStringLiteral("LblSerie"), QStringLiteral("Série"), 96, y, 50);
    edSerie = edit(this, this, QStringLiteral("edSerie"), 96, y + 16, 50);
    LblGraus = rotulo(this, this, QStringLiteral("LblGraus"), QStringLiteral("Graus"), 154, y, 114);
    edGrau1 = edit(this, this, QStringLiteral("edGrau1"), 154, y + 16, 40);
    edGrau2 = edit(this, this, QStringLiteral("edGrau2"), 198, y + 16, 70);
    LblVias = rotulo(this, this, QStringLiteral("LblVias"), QStringLiteral("Vias"), 276, y, 50);
    edVias = new ui::NumEdit(this, QStringLiteral("edVias"), this);
    edVias->SetBounds(276, y + 16, 50, 21);
    edVias->SetDecimals(0);
    edVias->SetAlignment(ui::taRightJustify);
    LblHoraLacre = rotulo(this, this, QStringLiteral("LblHoraLacre"), QStringLiteral("Hora Lacre"), 334, y, 70);
    edHoraLacre = new ui::TimeEdit(this, QStringLiteral("edHoraLacre"), this);
    edHoraLacre->SetBounds(334, y + 16, 70, 21);
    // Starts at midnight, a fixed value; the seal time known to the database comes with the report
    // rows as HORA_LACRE.
    edHoraLacre->SetTime(QTime(0, 0));
    LblSIF = rotulo(this, this, QStringLiteral("LblSIF"), QStringLiteral("S.I.F."), 412, y, 80);
    EdtSIF = edit(this, this, QStringLiteral("EdtSIF"), 412, y + 16, 80);
    LblNotas = rotulo(this, this, QStringLiteral("LblNotas"), QStringLiteral("Notas"), 500, y, 120);
    edit_notas = edit(this, this, QStringLiteral("edit_notas"), 500, y + 16, 120);
    LblDataEmissao = rotulo(this, this, QStringLiteral("LblDataEmissao"), QStringLiteral("Data Emissão"), 628, y, 124);
    edit_data_emissao = new ui::DateEdit(this, QStringLiteral("edit_data_emissao"), this);
    edit_data_emissao->SetBounds(628, y + 16, 124, 21);

    y = 216;
    LblConsignatario =
        rotulo(this, this, QStringLiteral("LblConsignatario"), QStringLiteral("Consignatário"), 8, y, 240);
    edit_consignatario = edit(this, this, QStringLiteral("edit_consignatario"), 8, y + 16, 240);
    LblDestino = rotulo(this, this, QStringLiteral("LblDestino"), QStringLiteral("Destino"), 256, y, 240);
    edit_destino = edit(this, this, QStringLiteral("edit_destino"), 256, y + 16, 240);
    LblRemetente = rotulo(this, this, QStringLiteral("LblRemetente"), QStringLiteral("Remetente"), 504, y, 248);
    edit_remetente = edit(this, this, QStringLiteral("edit_remetente"), 504, y + 16, 248);

    y = 260;
    LblEmbarcador = rotulo(this, this, QStringLiteral("LblEmbarcador"), QStringLiteral("Embarcador"), 8, y, 240);
    edit_embarcador = edit(this, this, QStringLiteral("edit_embarcador"), 8, y + 16, 240);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), this);
    CheckBox1->SetCaption(QStringLiteral("Imprime Data de Validade"));
    CheckBox1->SetBounds(256, y + 16, 200, 21);
    CheckBox2 = new ui::CheckBox(this, QStringLiteral("CheckBox2"), this);
    CheckBox2->SetCaption(QStringLiteral("Com Desdobramento de Transferência"));
    CheckBox2->SetBounds(464, y + 16, 288, 21);

    gbTransferencia = new ui::GroupBox(this, QStringLiteral("gbTransferencia"), this);
    gbTransferencia->SetCaption(QStringLiteral("Desdobramento de Transferência"));
    gbTransferencia->SetBounds(8, 304, 744, 110);
    // The fields below are placed relative to the group box, so their coordinates start again from
    // small values although the box itself stands at 304.
    ui::GroupBox* g = gbTransferencia;
    LblPontoEmbarque = rotulo(this, g, QStringLiteral("LblPontoEmbarque"), QStringLiteral("Ponto de Embarque"), 8, 18, 240);
    edtPontoEmbarque = edit(this, g, QStringLiteral("edtPontoEmbarque"), 8, 34, 240);
    LblMarca = rotulo(this, g, QStringLiteral("LblMarca"), QStringLiteral("Marca ou Letreiro"), 256, 18, 240);
    edtMarca = edit(this, g, QStringLiteral("edtMarca"), 256, 34, 240);
    LblEstabelecimentoOrigem = rotulo(this, g, QStringLiteral("LblEstabelecimentoOrigem"),
                                      QStringLiteral("Estabelecimento de Origem"), 504, 18, 232);
    edtEstabelecimentoOrigem = edit(this, g, QStringLiteral("edtEstabelecimentoOrigem"), 504, 34, 232);
    LblRemetenteTransf = rotulo(this, g, QStringLiteral("LblRemetenteTransf"), QStringLiteral("Remetente"), 8, 62, 240);
    edtRemetente = edit(this, g, QStringLiteral("edtRemetente"), 8, 78, 240);
    LblEmbarcadorTransf =
        rotulo(this, g, QStringLiteral("LblEmbarcadorTransf"), QStringLiteral("Embarcador"), 256, 62, 240);
    edtEmbarcador = edit(this, g, QStringLiteral("edtEmbarcador"), 256, 78, 240);

    y = 422;
    LblObsCertificado = rotulo(this, this, QStringLiteral("LblObsCertificado"),
                               QStringLiteral("Observação do Pedido"), 8, y, 364);
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), this);
    DBMemo1->SetBounds(8, y + 16, 364, 60);
    // Shares its source with DBGrid2, so the memo shows and edits the observation of the grid's
    // current order, whatever rows are selected. Moving to another row changes the order being
    // edited.
    DBMemo1->SetDataSource(DS_Pedidos.get());
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO_CERTIFICADO"));
    LblObsCorpo = rotulo(this, this, QStringLiteral("LblObsCorpo"), QStringLiteral("Observações Corpo"), 380, y, 372);
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), this);
    // The layouts read the lines as the memo shows them: 72 characters wide.
    Memo1->SetLarguraLinha(72);
    Memo1->SetBounds(380, y + 16, 372, 60);

    y = 504;
    LblObsGeral = rotulo(this, this, QStringLiteral("LblObsGeral"), QStringLiteral("Observação Geral"), 8, y, 600);
    edObsGeral = edit(this, this, QStringLiteral("edObsGeral"), 8, y + 16, 600);
    edObsGeral->SetCharCase(ui::ecUpperCase);
    B_Imprime = new ui::Button(this, QStringLiteral("B_Imprime"), this);
    B_Imprime->SetCaption(QStringLiteral("Imprimir"));
    B_Imprime->SetBounds(620, y + 14, 132, 25);
    // Capturing this is sound because the form owns the button, so the handler does not outlive
    // the form.
    B_Imprime->OnClick = [this](ui::Component&) { Imprime(); };

    // Both printers get only a name and a title here. Their page sizes are set in Imprime before
    // each job.
    RDprint1 = new textprint::TRDprint(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));
    RDprint1->Titulo = QStringLiteral("Certificado");
    RDprint2 = new textprint::TRDprint(this);
    RDprint2->setObjectName(QStringLiteral("RDprint2"));
    RDprint2->Titulo = QStringLiteral("Certificado");

    // The host fills the screen: the companies, the loading list's orders (all selected) and the
    // chosen company's parameters.
    Q_Empresa->Open();
    DBGrid1->SetDataSource(DS_Empresa.get());
    // The parameter must be bound before Open. The rows must in turn be there before SelectAll,
    // which otherwise would have nothing to mark.
    Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    Q_Pedidos->Open();
    DBGrid2->SetDataSource(DS_Pedidos.get());
    DBGrid2->SelectedRows.SelectAll();
    // Reads the current row of Q_Empresa, so it has to come after that query is open; with the
    // list just opened, this is the first company by name.
    CarregaParametros();
    Create();
}

// The controls belong to the base class's side and are still alive when the members of this class
// are destroyed, so without these calls they would be left pointing at data sources already gone.
TF_CertificadoInspecao::~TF_CertificadoInspecao() {
    // The controls let go of their sources before the sources go.
    DBMemo1->SetDataSource(nullptr);
    DBGrid1->SetDataSource(nullptr);
    DBGrid2->SetDataSource(nullptr);
}

// Fills the series, degrees and copies edits for the company on the current row of Q_Empresa,
// overwriting whatever the clerk typed in them. An empty company list sends -1 as the code, and
// when no parameter row is found the edits get 1, 0 and 3.
void TF_CertificadoInspecao::CarregaParametros() {
    const double empresa = Q_Empresa->IsEmpty() ? -1 : Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // The query stays open between calls, so it is closed first for the new company code to take
    // effect at the next Open.
    Q_Paramentros_Impressao->Close();
    Q_Paramentros_Impressao->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Paramentros_Impressao->Open();
    const bool tem = !Q_Paramentros_Impressao->IsEmpty();
    // Called only when a row was found: the conditional expressions below pick the default without
    // touching the fields of an empty result.
    auto campo = [&](const char* nome) { return Q_Paramentros_Impressao->FieldByName(QString::fromLatin1(nome)); };
    edSerie->SetText(tem ? campo("SERIE")->AsString() : QStringLiteral("1"));
    edGrau1->SetText(tem ? campo("GRAUS")->AsString() : QStringLiteral("0"));
    // The unit is a fixed text, not a parameter. With a stored value of 7 the two edits read "7"
    // and "GRAUS".
    edGrau2->SetText(QStringLiteral("GRAUS"));
    edVias->SetValue(tem ? campo("VIAS")->AsFloat() : 3);
}

// When the code is not in the list, because the user has no permission for it or it does not
// exist, the current company and the edits stay as they were.
void TF_CertificadoInspecao::PosicionaEmpresa(double empresa) {
    if (Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), empresa)) CarregaParametros();
}

// Runs on the clerk's thread of work from saving to closing the job. The observations and the
// selection are committed before the layout is checked, so a print refused for lack of a layout
// still keeps them. An exception from the layout leaves through here after the job is cancelled.
void TF_CertificadoInspecao::Imprime() {
    const double empresa = Q_Empresa->IsEmpty() ? -1 : Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();

    // The observations typed for the orders, which the report reads.
    if (Q_Pedidos->State() == data::dsEdit) Q_Pedidos->Post();
    if (Q_Pedidos->UpdatesPending()) {
        Q_Pedidos->ApplyUpdates();
        db_->CommitAtOnce({Q_Pedidos.get()});
    }

    // The selected orders into the selection key 0.
    {
        // Key 0 is emptied before it is filled, so orders of an earlier print cannot slip into
        // this one. The braces also end the two helper queries before the report opens.
        data::Query limpa(db_, QStringLiteral("Q_LimpaClausula"));
        limpa.SQL().SetText(QStringLiteral("DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0"));
        limpa.ExecSQL();
        data::Query insere(db_, QStringLiteral("Q_InsereClausula"));
        insere.SQL().SetText(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)"));
        const std::vector<int> selecionados = DBGrid2->SelectedRows.Records();
        // The loop moves Q_Pedidos through the selected rows, and the grid and DBMemo1 follow it,
        // so the clerk's row is remembered here and restored afterwards.
        const data::TBookmark marca = Q_Pedidos->GetBookmark();
        // One row is inserted for each selected order: three orders give three rows with CHAVE 0.
        // With none selected the key stays empty, the report has no rows, and the totals and
        // reference names below come out as 0 and empty.
        for (int i = 0; i < DBGrid2->SelectedRows.Count(); ++i) {
            Q_Pedidos->GotoBookmark(DBGrid2->SelectedRows[i]);
            insere.ParamByName(QStringLiteral("NUMERO"))
                ->SetAsFloat(Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
            insere.ExecSQL();
        }
        // The bookmark is checked first, so a position that no longer exists is left alone instead
        // of being jumped to.
        if (Q_Pedidos->BookmarkValid(marca)) Q_Pedidos->GotoBookmark(marca);
        Quantidade_Selecionada = int(selecionados.size());
        // The selection is the screen's own: a print stopped by its layout does not keep the session
        // inside a transaction.
        db_->CommitAtOnce();
    }

    // A layout may have replaced the report's statement on the last print.
    Q_Relatorio->Close();
    Q_Relatorio->SQL().SetText(QString::fromUtf8(kRelatorio));
    Q_Relatorio->Open();
    // Closed and reopened at each print because the company may have changed since the last one.
    // It is left open for the layout to read.
    Q_Verifica_Imprime_Dados->Close();
    Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Verifica_Imprime_Dados->Open();

    // The form lives on between prints, so the members a layout writes must go back to their
    // starting values, or the second certificate would begin with the flags and position left by
    // the first.
    Col = 0;
    Numero_Documento = int(edNumeroDocumento->Value());
    ImprimeDiversos = false;
    ChecouDiversos = false;
    // The report's totals, which the blocks that print them as they stand read; the reference
    // consignee and destination of the first row.
    Total_Quantidade = 0;
    // Both totals are added up from zero over all the report's rows: rows with 10 and 5 boxes give
    // a Total_Quantidade of 15.
    Total_Peso = 0;
    for (Q_Relatorio->First(); !Q_Relatorio->Eof(); Q_Relatorio->Next()) {
        Total_Quantidade += Q_Relatorio->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        Total_Peso += Q_Relatorio->FieldByName(QStringLiteral("PESO"))->AsFloat();
    }
    // The loop above ends past the last row. The layout and the two reads below need the first
    // one.
    Q_Relatorio->First();
    Consignatario_Ini = Q_Relatorio->IsEmpty() ? QString() : Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    Destino_Ini = Q_Relatorio->IsEmpty() ? QString() : Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();

    // The configured layout of the document kind.
    data::Query config(db_, QStringLiteral("Q_Config"));
    // Only the guide has a column of its own. The sanitary and the additional certificate, indexes
    // 1 and 2, both use the layout in IMPRIME_CERTIFICADO_INSPECAO.
    config.SQL().SetText(rgTipoDocumento->ItemIndex() == kGuiaTransito
                             ? QStringLiteral("SELECT IMPRIME_GUIA_TRANSITO NOME FROM VELDA.CONFIG_VELDA")
                             : QStringLiteral("SELECT IMPRIME_CERTIFICADO_INSPECAO NOME FROM VELDA.CONFIG_VELDA"));
    config.Open();
    // Trimming keeps blanks around the stored name from spoiling the exact comparison with the
    // list.
    const QString nome = config.IsEmpty() ? QString() : config.FieldByName(QStringLiteral("NOME"))->AsString().trimmed();
    // Only a name in the list reaches ExecutaExportacao, so a value typed into the configuration
    // cannot call some other export. Returning here, before Abrir, leaves no job to close.
    if (!ExportacoesCertificado().contains(nome) || !ExecutaExportacao) {
        ui::MessageDlg(MensagemSemLayout(), ui::mtWarning, {ui::mbOK});
        return;
    }

    // The page must be set in full on each print, since the printer object keeps its last values:
    // after a long form of 57 lines and 155 columns on RDprint1, the next ordinary certificate has
    // to bring it back to 44 and 136. A new case must therefore assign all four properties.
    textprint::TRDprint* rd = ImprimeNaSegunda(nome) ? RDprint2 : RDprint1;
    if (FormularioLongo(nome)) {
        // The Nevasco family's forms reach row 53 and column 153: the stored page would cut their
        // closing blocks.
        rd->TamanhoQteLinhas = 57;
        rd->TamanhoQteColunas = 155;
        rd->TamanhoQteLPP = textprint::Oito;
        rd->FonteTamanhoPadrao = textprint::S20cpp;
    } else if (rd == RDprint2) {
        // The layouts on the second printer place cells well past its stored 92 columns.
        rd->TamanhoQteLinhas = 50;
        rd->TamanhoQteColunas = 160;
        rd->TamanhoQteLPP = textprint::Seis;
        rd->FonteTamanhoPadrao = textprint::S10cpp;
    } else {
        rd->TamanhoQteLinhas = 44;
        rd->TamanhoQteColunas = 136;
        rd->TamanhoQteLPP = textprint::Seis;
        rd->FonteTamanhoPadrao = textprint::S17cpp;
    }
    // From here a job is open and must end in exactly one of two ways: Cancela when the layout
    // throws, Fechar when it returns.
    rd->Abrir();
    try {
        ExecutaExportacao(nome);
    } catch (...) {
        // Discards what was printed so far, so a half-filled certificate does not come out. The
        // bare throw then passes the same exception on to the caller and skips Fechar.
        rd->Cancela();
        throw;
    }
    rd->Fechar();
}
