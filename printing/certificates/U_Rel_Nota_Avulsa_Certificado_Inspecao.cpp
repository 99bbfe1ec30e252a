/*
 * Prints the sanitary certificate or the transit guide of one note through a routine whose name is
 * read from the configuration. A press of a button restores the designed page, opens Q_Relatorio
 * for the note, sizes the page by the routine's name, and runs the routine between Abrir and
 * Fechar. The routine gets the form through a global pointer and can call back for the closing
 * blocks, which are lists of positioned cells filtered by marks. The totals, the first consignee
 * and the first destination are shared state: the callbacks of TelaDeImpressao store them and the
 * blocks read them, so the product rows have to be handled before a block prints.
 */
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_NotaAvulsaCorrente.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

// The address of this pointer, not of the form, is what the print routines receive. It has to
// point at the form that is printing, so the constructor sets it and B_VisualizaClick sets it
// again.
TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace {

const QString kMsgCertificado =
    QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!");
const QString kMsgGuia = QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!");
// Shown when the report query or the edibility query returns no row; both places call rtl::Abort()
// straight after it.
const QString kSemProdutos = QStringLiteral("Não há produtos para imprimir!");

// The report rows of the note: one per group of its items. The Brumal form carries the product's code
// with the plant's S.I.F. first and has no issue date.
QString sqlRelatorio(bool brumal) {
    // Used both as a selected column and in the GROUP BY, where the expression has to be the same
    // for the database to accept it. Product 123 of a plant with S.I.F. 45 gives 123/45.
    const QString sifProduto = QStringLiteral("ITEM.CODIGO_PRODUTO || '/' || EMP.SIF");
    QString colunas;
    if (brumal) colunas += QStringLiteral("               ") + sifProduto + QStringLiteral(" CODIGO_PRODUTO_SIF,\n");
    // The _INI and _FIM pairs are the lowest and highest value inside a group. The outermost
    // SELECT compares them to choose between the value itself and DIVERSOS, so both halves of a
    // pair have to be built from the same expression.
    colunas += QStringLiteral(
        "               NVL(PROD.DESCRICAO_CERTIFICADO, ITEM.DESCRICAO) DESCRICAO,\n"
        "               ITEM.CODIGO_UNIDADE_MEDIDA VOLUME1,\n"
        "               EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,\n"
        "               EMP.CIDADE,\n"
        "               EMP.ENDERECO ENDERECO_ORIGEM,\n"
        "               EMP.RAZAO_SOCIAL REMETENTE,\n"
        "               NVL(MAX(NOTA.MARCA), ' ') MARCA,\n"
        "               MIN(CLI.RAZAO_SOCIAL) CONSIGNATARIO_INI,\n"
        "               MAX(CLI.RAZAO_SOCIAL) CONSIGNATARIO_FIM,\n"
        "               EMP.ESTABELECIMENTO_ORIGEM,\n"
        "               EMP.RAZAO_SOCIAL EMBARCADOR,\n"
        "               MIN(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_INI,\n"
        "               MAX(CLI.CIDADE || ' - ' || CLI.UF) DESTINO_FIM,\n"
        "               MIN(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_INI,\n"
        "               MAX(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_FIM,\n"
        "               SUM(ITEM.QUANTIDADE) QUANTIDADE,\n"
        "               SUM(ITEM.PESO) PESO,\n");
    // ImprimeTotaisGuiaTransitoQuintrel reads this column, so that block works only with the
    // statement built for brumal = false.
    if (!brumal) colunas += QStringLiteral("               NOTA.DATA_EMISSAO,\n");
    colunas += QStringLiteral(
        "               PROD.ESPECIE_VOLUME VOLUME2,\n"
        "               EMP.SIF,\n"
        "               ITEM.CODIGO_PRODUTO PRODUTO,\n"
        "               NOTA.NOTA_SAIDA\n");
    // Every selected column that is not inside MIN, MAX or SUM has to appear here as well. A
    // column added to the list above without its entry in the grouping makes the statement fail
    // when it is opened.
    QString grupo = brumal ? sifProduto + QStringLiteral(", ") : QString();
    grupo += QStringLiteral(
        "ITEM.DESCRICAO, PROD.DESCRICAO_CERTIFICADO, ITEM.CODIGO_UNIDADE_MEDIDA,\n"
        "                  EMP.CIDADE || ' - ' || EMP.UF, EMP.CIDADE, EMP.ENDERECO, EMP.RAZAO_SOCIAL,\n"
        "                  EMP.ESTABELECIMENTO_ORIGEM, PROD.ESPECIE_VOLUME, ITEM.CODIGO_PRODUTO, NOTA.NOTA_SAIDA,\n"
        "                  EMP.SIF");
    if (!brumal) grupo += QStringLiteral(", NOTA.DATA_EMISSAO");
    // Three levels: X groups the items, Y adds figures over all the groups, and the outer SELECT
    // chooses the texts. Groups weighing 100 and 250 both carry PESO_TOTAL 350 and
    // QUANTIDADE_TOTAL 2, which counts rows and does not add quantities. Products are outer
    // joined, so an item without a catalogue row still prints under its own description. A note
    // whose SITUACAO is not 'I' yields no rows at all.
    return QStringLiteral(
               "--GESTÃO VENDAS\n"
               "SELECT Y.*,\n"
               "       CASE WHEN Y.NOTA_INI = Y.NOTA_FIM THEN TO_CHAR(Y.NOTA_INI)\n"
               "            ELSE Y.NOTA_INI || ' a ' || Y.NOTA_FIM END NOTAS,\n"
               "       CASE WHEN Y.CONSIGNATARIO_INI = Y.CONSIGNATARIO_FIM THEN Y.CONSIGNATARIO_INI\n"
               "            ELSE 'DIVERSOS' END CONSIGNATARIO,\n"
               "       CASE WHEN Y.DESTINO_INI = Y.DESTINO_FIM THEN Y.DESTINO_INI ELSE 'DIVERSOS' END DESTINO,\n"
               "       CASE WHEN Y.ENDERECO_DESTINO_INI = Y.ENDERECO_DESTINO_FIM THEN Y.ENDERECO_DESTINO_INI\n"
               "            ELSE 'DIVERSOS' END ENDERECO_DESTINO,\n"
               "       CASE WHEN Y.PRODUTO IS NULL THEN Y.VOLUME1 ELSE Y.VOLUME2 END NATUREZA_VOLUME\n"
               "  FROM (SELECT X.*,\n"
               "               MIN(X.NOTA_SAIDA) OVER () NOTA_INI,\n"
               "               MAX(X.NOTA_SAIDA) OVER () NOTA_FIM,\n"
               "               COUNT(*) OVER () QUANTIDADE_TOTAL,\n"
               "               SUM(X.PESO) OVER () PESO_TOTAL\n"
               "          FROM (SELECT\n") +
           colunas +
           QStringLiteral(
               "                  FROM VELDA_MAT.NOTA_SAIDA NOTA\n"
               "                  JOIN VELDA_MAT.ITEM_NOTA_SERVICO ITEM\n"
               "                    ON ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA\n"
               "                  JOIN VELDA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE\n"
               "                  JOIN VELDA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA\n"
               "                  LEFT JOIN VELDA_VEN.PRODUTO PROD ON PROD.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO\n"
               "                 WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA\n"
               "                   AND NOTA.SITUACAO = 'I'\n"
               "                 GROUP BY ") +
           grupo +
           QStringLiteral(
               ") X) Y\n"
               " ORDER BY Y.DESCRICAO");
}

// One row of a page-format table: the names it answers to and what it sets (0: unchanged).
struct FormatoPagina {
    QStringList nomes;
    // DefineFormatoPagina assigns this one without the zero test the other sizes get, so every row
    // has to give a real number of lines.
    int linhas;
    int colunas;
    int lpp;
    int fonte;
    bool comestivel = false;  // asks the edibility check first
    // For an edible note (comestivel only; 0: as above).
    int linhasComestivel = 0, colunasComestivel = 0, lppComestivel = 0;
};

using textprint::Oito;
using textprint::S17cpp;
using textprint::S20cpp;
using textprint::Seis;

// Built once, on the first call, and searched from the top, so the first row that lists a name
// wins. The Quorfe row gives 44 lines by 136 columns at Seis, or 63 by 140 at Oito for an edible
// note. The Zorvic row asks for the check but has no edible sizes, so it only updates
// layout_comestivel and stays at 44 by 136.
const std::vector<FormatoPagina>& tabelaGuias() {
    static const std::vector<FormatoPagina> t = {
        {{"ex_impressao_guia_transito_marvesk_dorvaz"}, 51, 136, 0, 0},
        {{"ex_impressao_guia_transito_nevasco"}, 57, 155, Oito, S20cpp},
        {{"ex_ImpressaoGuiaTransitoNevascoTorbel"}, 57, 155, Oito, S20cpp},
        {{"ex_impressao_guia_transito_nevasco_ombrela"}, 57, 155, Oito, S20cpp},
        {{"ex_impressao_guia_transito_torbel"}, 44, 136, Seis, S20cpp},
        {{"ex_impressao_guia_transito_trindeo"}, 64, 160, Oito, S17cpp},
        {{"ex_impressao_guia_transito_quintrel"}, 51, 136, Seis, S17cpp},
        {{"ex_ImpressaoGuiaTransitoQuissa"}, 48, 133, Seis, S17cpp},
        {{"ex_impressao_guia_transito_velturo"}, 64, 133, Oito, S17cpp},
        {{"ex_impressao_guia_transito_brumal_fonteval"}, 48, 136, 0, 0},
        // The Quorfe guide's export answers to its row too, so its edible layout gets the flag it reads.
        {{"ex_impressao_guia_transito_quor_fe", "ex_impressao_guia_transito_avulso_quorfe"},
         44, 136, Seis, S17cpp, true, 63, 140, Oito},
        {{"ex_impressao_guia_transito_zorvic_alimentos"}, 44, 136, Seis, S17cpp, true},
    };
    return t;
}

// A 0 for columns, spacing or font keeps what RestauraDesenho set: the Valdro certificate prints
// 51 lines on the designed 142 columns. No row here asks for the edibility check, so certificates
// leave layout_comestivel alone.
const std::vector<FormatoPagina>& tabelaCertificados() {
    static const std::vector<FormatoPagina> t = {
        {{"ex_impressao_certificado_sanitario_valdro"}, 51, 0, 0, 0},
        {{"ex_impressao_certificado_sanitario_marvesk_dorvaz"}, 51, 0, 0, 0},
        {{"ex_impressao_certificado_sanitario_nevasco"}, 57, 155, Oito, S20cpp},
        {{"ex_impressao_certificado_sanitario_sanvite"}, 57, 155, Oito, S20cpp},
        {{"ex_impressao_certificado_sanitario_nevasco_ombrela"}, 57, 155, Oito, S20cpp},
        {{"ex_ImpressaoCertificadoSanitarioNevascoTorbel"}, 57, 155, Oito, S20cpp},
        {{"ex_impressao_certificado_sanitario_nevasco_borvala"}, 57, 155, Oito, S20cpp},
        {{"ex_impressao_certificado_sanitario_trindeo"}, 64, 160, Oito, S17cpp},
        {{"ex_ImpressaoCertificadoSanitarioQuissa", "ex_impressao_certificado_sanitario_quissa"},
         48, 133, Seis, S17cpp},
        {{"ex_impressao_certificado_sanitario_velturo"}, 64, 133, Oito, S17cpp},
        {{"ex_impressao_certificado_sanitario_quor_fe", "ex_impressao_certificado_sanitario_avulso_quorfe"},
         44, 136, Seis, S17cpp},
        {{"ex_impressao_certificado_sanitario_zorvic_alimentos"}, 48, 136, Seis, S17cpp},
    };
    return t;
}

// A null setting becomes an empty name, which matches no row of the format tables. Trimming
// matters because the name is compared whole with those rows and with the Torbel name; a trailing
// blank would lose the page format.
QString nomeConfigurado(const QString& coluna) {
    const QVariant v = LeConfiguracao(coluna);
    return v.isNull() ? QString() : v.toString().trimmed();
}

}  // namespace

// `notas` is optional and is read only while the constructor runs: the key, number and company of
// its current row are copied into nota_. With a null, closed or empty dataset nota_ stays
// undefined and Nota() falls back to the current loose note.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* owner,
                                                                                 data::Dataset* notas)
    : TF_Print_Form(owner, QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao")) {
    SetCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
    SetClientWidth(538);
    SetClientHeight(391);

    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto edit = [this](const QString& nome, int x, int y, int w, bool maiusculas = false) {
        auto* e = new ui::Edit(this, nome, this);
        e->SetBounds(x, y, w, 21);
        if (maiusculas) e->SetCharCase(ui::ecUpperCase);
        return e;
    };
    // The vertical positions below are offsets from this value, so changing it moves all the
    // fields together. The client height is fixed apart from it and has to keep room for the last
    // row, which ends at top + 296.
    const int top = 40;
    LblSerie = rotulo(QStringLiteral("LblSerie"), QStringLiteral("Série"), 8, top, 60);
    edSerie = edit(QStringLiteral("edSerie"), 8, top + 16, 60);
    // This default, like the 0 degrees and the 3 copies below, lasts until FormShow, which
    // replaces them with the company's parameters or blanks them. The unit text GRAUS is not
    // touched there and stays.
    edSerie->SetText(QStringLiteral("1"));
    LblGraus = rotulo(QStringLiteral("LblGraus"), QStringLiteral("Graus"), 76, top, 134);
    edGrau1 = edit(QStringLiteral("edGrau1"), 76, top + 16, 50);
    edGrau1->SetText(QStringLiteral("0"));
    edGrau2 = edit(QStringLiteral("edGrau2"), 130, top + 16, 80);
    edGrau2->SetText(QStringLiteral("GRAUS"));
    LblVias = rotulo(QStringLiteral("LblVias"), QStringLiteral("Vias"), 218, top, 60);
    edVias = new ui::NumEdit(this, QStringLiteral("edVias"), this);
    edVias->SetBounds(218, top + 16, 60, 21);
    edVias->SetDecimals(0);
    edVias->SetDisplayFormat(QStringLiteral("###,##0"));
    edVias->SetAlignment(ui::taRightJustify);
    edVias->SetValue(3);
    LblHoraLacre = rotulo(QStringLiteral("LblHoraLacre"), QStringLiteral("Hora Lacre"), 286, top, 70);
    edHoraLacre = new ui::TimeEdit(this, QStringLiteral("edHoraLacre"), this);
    edHoraLacre->SetBounds(286, top + 16, 70, 21);
    edHoraLacre->SetTime(QTime(0, 0));
    LblNumeroLacre = rotulo(QStringLiteral("LblNumeroLacre"), QStringLiteral("Número Lacre"), 364, top, 166);
    edNumeroLacre = edit(QStringLiteral("edNumeroLacre"), 364, top + 16, 166);

    LblEstabelecimentoOrigem = rotulo(QStringLiteral("LblEstabelecimentoOrigem"),
                                      QStringLiteral("Estabelecimento de Origem"), 8, top + 44, 200);
    edtEstabelecimentoOrigem = edit(QStringLiteral("edtEstabelecimentoOrigem"), 8, top + 60, 522, true);
    LblMeioTransporte = rotulo(QStringLiteral("LblMeioTransporte"), QStringLiteral("Meio Transporte"), 8, top + 88, 150);
    edMeioTransporte = edit(QStringLiteral("edMeioTransporte"), 8, top + 104, 380, true);
    LblPlaca = rotulo(QStringLiteral("LblPlaca"), QStringLiteral("Placa"), 396, top + 88, 134);
    edPlaca = edit(QStringLiteral("edPlaca"), 396, top + 104, 134, true);
    LblObservacoes = rotulo(QStringLiteral("LblObservacoes"), QStringLiteral("Observações"), 8, top + 132, 150);
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), this);
    Memo1->SetBounds(8, top + 148, 522, 96);
    // The font is taken, changed by name alone and handed back, so its size and style stay as they
    // were while the notes are typed in a fixed-width face.
    ui::Font courier = Memo1->Font();
    courier.Name = QStringLiteral("Courier New");
    Memo1->SetFont(courier);
    rgTipoDocumento = new ui::RadioGroup(this, QStringLiteral("rgTipoDocumento"), this);
    rgTipoDocumento->SetCaption(QStringLiteral("Tipo Documento"));
    rgTipoDocumento->SetBounds(8, top + 252, 380, 44);
    rgTipoDocumento->SetColumns(2);
    // B_VisualizaClick compares the item index with kGuiaTransito and kCertificadoSanitario, so
    // the order of these two captions has to agree with those constants. Nothing is selected here;
    // the user has to choose.
    rgTipoDocumento->SetItems({QStringLiteral("Guia Trânsito"), QStringLiteral("Certificado Sanitário")});
    rgTipoDocumento->SetTabStop(false);
    LblSIF = rotulo(QStringLiteral("LblSIF"), QStringLiteral("SIF"), 396, top + 252, 134);
    EdtSif = edit(QStringLiteral("EdtSif"), 396, top + 268, 134);

    // The tab order follows this list and not the order of creation. A new field has to be put in
    // its place here.
    int ordem = 0;
    for (ui::WinControl* c : std::initializer_list<ui::WinControl*>{
             edSerie, edGrau1, edGrau2, edVias, edHoraLacre, edNumeroLacre, edtEstabelecimentoOrigem,
             edMeioTransporte, edPlaca, Memo1, rgTipoDocumento, EdtSif})
        c->SetTabOrder(ordem++);

    Q_Relatorio = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Relatorio"));
    // The text is kept apart from the query because each press writes one of the two statements
    // into Q_Relatorio, the query the layouts and closing blocks read. Without the copy, the plain
    // statement would be lost after a Torbel press.
    sqlRelatorio_ = sqlRelatorio(false);
    Q_Relatorio->SQL().SetText(sqlRelatorio_);
    Q_RelatorioBrumal = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_RelatorioBrumal"));
    sqlRelatorioBrumal_ = sqlRelatorio(true);
    Q_RelatorioBrumal->SQL().SetText(sqlRelatorioBrumal_);
    Q_Verifica_Imprime_Dados = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Verifica_Imprime_Dados"));
    Q_Verifica_Imprime_Dados->SQL().SetText(QStringLiteral(
        "/* Verifica se a empresa imprimi ou não determinados dados no Certificado*/\n"
        "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA\n"
        "  FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametro_Impressao = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Parametro_Impressao"));
    // NVL supplies 1, 0 and 3 for columns left null in an existing row. It does nothing for a
    // company without a row; FormShow handles that case by blanking the fields.
    Q_Parametro_Impressao->SQL().SetText(QStringLiteral(
        "SELECT /*PRG 6005*/ NVL(SERIE_CERTIFICADO, 1) SERIE, NVL(GRAUS_CERTIFICADO, 0) GRAUS,\n"
        "       NVL(VIAS_CERTIFICADO, 3) VIAS, INFORMAR_NUMERO_SIF\n"
        "  FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    RDprint1 = new textprint::TRDprint(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));
    RDprint1->Acentuacao = textprint::SemAcento;
    RDprint1->Titulo = QStringLiteral("Gerado por RDprint");
    RDprint1->PortaComunicacao = QStringLiteral("LPT1");
    RDprint1->UsaGerenciadorImpr = true;
    // Gives the printer its designed page from the start. The same method runs before every print,
    // so the design values live in one place.
    RestauraDesenho();

    // Both buttons print; the sender tells preview from print.
    B_Imprime->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };

    // The NF-e the opener's selection stands on, with its company.
    if (notas && notas->Active() && !notas->IsEmpty()) {
        // From here on Nota() returns this copy and no longer asks for the current loose note,
        // whatever is selected later.
        nota_.definida = true;
        // The key, number and company travel as double, which holds whole numbers exactly up to
        // 2^53. That also leaves -1 free to stand for "no note" when the queries are opened.
        nota_.sequencial = notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsFloat();
        nota_.numero = notas->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsFloat();
        nota_.empresa = notas->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        // Only the name and the city for the closing blocks come from here. If the company has no
        // row they stay empty, while the note itself still counts as defined.
        data::Query Q(&Data_Base(), QStringLiteral("Q_EmpresaNota"));
        Q.SQL().SetText(QStringLiteral(
            "SELECT RAZAO_SOCIAL, CIDADE || ' - ' || UF CIDADE FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA"));
        Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(nota_.empresa);
        Q.Open();
        if (!Q.IsEmpty()) {
            nota_.nomeEmpresa = Q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
            nota_.cidade = Q.FieldByName(QStringLiteral("CIDADE"))->AsString();
        }
    }
    // Set before Create() so that the pointer already leads to this form when Create() runs.
    F_Rel_Nota_Avulsa_Certificado_Inspecao = this;
    Create();
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() {
    // If a newer form has taken the pointer over, destroying this one must not clear it; hence the
    // comparison first.
    if (F_Rel_Nota_Avulsa_Certificado_Inspecao == this) F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
}

// The note given by the opener wins. Otherwise the current loose note is read afresh on each call,
// so two calls can differ if the selection changed between them. Callers that need a key test
// `definida` and use -1 when it is false.
NotaCertificado TF_Rel_Nota_Avulsa_Certificado_Inspecao::Nota() const {
    if (nota_.definida) return nota_;
    NotaCertificado nota;
    if (const std::optional<NotaAvulsaCorrente> avulsa = NotaAvulsaAtual()) {
        nota.definida = true;
        nota.sequencial = avulsa->sequencial;
        nota.numero = avulsa->numero;
        nota.empresa = avulsa->empresa;
        nota.nomeEmpresa = avulsa->nomeEmpresa;
        nota.cidade = avulsa->cidade;
    }
    return nota;
}

// The page and preview RDprint1 was designed with.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::RestauraDesenho() {
    // These five settings are the ones a press can change, and a table row may leave some of them
    // alone. Without this reset, a Valdro certificate printed after a Trindeo guide would keep its
    // 160 columns instead of 142. A further setting changed by DefineFormatoPagina needs its reset
    // here too.
    RDprint1->TamanhoQteLinhas = 44;
    RDprint1->TamanhoQteColunas = 142;
    RDprint1->TamanhoQteLPP = textprint::Seis;
    RDprint1->FonteTamanhoPadrao = textprint::S17cpp;
    RDprint1->OpcoesPreview.Preview = false;
}

// Loads the parameters of the note's company into the fields each time the form is shown, so
// values typed earlier for the series, degrees, copies and S.I.F. are overwritten. The other
// fields keep what was typed.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow(ui::Component& sender) {
    TF_Print_Form::FormShow(sender);
    const NotaCertificado nota = Nota();
    // Without a note the company is none: nothing is loaded, as for a company without parameters.
    const double empresa = nota.definida ? nota.empresa : -1;
    // The query is closed before the parameter changes so that showing the form again fetches the
    // new company's row. It is then left open, because ImprimeDadosEmpresa reads it during
    // printing.
    Q_Verifica_Imprime_Dados->Close();
    Q_Verifica_Imprime_Dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Verifica_Imprime_Dados->Open();

    Q_Parametro_Impressao->Close();
    Q_Parametro_Impressao->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Parametro_Impressao->Open();
    const bool temParametros = !Q_Parametro_Impressao->IsEmpty();
    // Returns an empty text when the company has no parameter row, so no field is read from an
    // empty result.
    auto texto = [&](const char* campo) {
        return temParametros ? Q_Parametro_Impressao->FieldByName(QString::fromLatin1(campo))->AsString() : QString();
    };
    edSerie->SetText(texto("SERIE"));
    edGrau1->SetText(texto("GRAUS"));
    // The number itself: a text set on the edit would leave the copies it prints at the designed 3.
    if (temParametros)
        edVias->SetValue(Q_Parametro_Impressao->FieldByName(QStringLiteral("VIAS"))->AsFloat());
    else
        edVias->SetText(QString());
    // Three conditions hide the S.I.F. field: no parameter row, a null setting that reads as
    // something other than 1, or any other number.
    const bool informaSif =
        temParametros && Q_Parametro_Impressao->FieldByName(QStringLiteral("INFORMAR_NUMERO_SIF"))->AsInteger() == 1;
    // Clearing matters as well as hiding: the closing blocks read EdtSif whether or not it is
    // visible, and an old number would otherwise be printed.
    if (!informaSif) {
        EdtSif->Clear();
        EdtSif->Hide();
        LblSIF->Hide();
    } else {
        EdtSif->Show();
        LblSIF->Show();
        data::Query Q(&Data_Base(), QStringLiteral("Q_Sif"));
        Q.SQL().Add(QStringLiteral(" SELECT SIF "));
        Q.SQL().Add(QStringLiteral("   FROM VELDA_FIS.EMPRESA "));
        Q.SQL().Add(QStringLiteral("  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "));
        Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaAtual());
        Q.Open();
        // Both a missing company and a null S.I.F. end in an empty field, so the number from an
        // earlier showing does not remain.
        if (!Q.IsEmpty() && !Q.FieldByName(QStringLiteral("SIF"))->IsNull())
            EdtSif->SetText(Q.FieldByName(QStringLiteral("SIF"))->AsString());
        else
            EdtSif->Clear();
    }
    // The values are in the controls by now, so this query, unlike Q_Verifica_Imprime_Dados, need
    // not stay open.
    Q_Parametro_Impressao->Close();
}

// Finds the configured routine's name in the table for the document and applies that row to
// RDprint1. It counts on RestauraDesenho having run just before, since a zero in the row means "as
// designed". For flagged rows it queries the note's products, and that can show a message and
// abort.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::DefineFormatoPagina(int documento) {
    const bool guia = documento == kGuiaTransito;
    const QString nome = nomeConfigurado(guia ? QStringLiteral("imprime_guia_transito")
                                              : QStringLiteral("imprime_certificado_inspecao"));
    // Guides start from 136 columns where certificates keep the designed 142. A guide whose name
    // is in no row therefore prints 44 by 136, and such a certificate 44 by 142.
    if (guia) {
        RDprint1->TamanhoQteLinhas = 44;
        RDprint1->TamanhoQteColunas = 136;
    }
    for (const FormatoPagina& f : guia ? tabelaGuias() : tabelaCertificados()) {
        // The whole name has to match, letter case included, which is why some rows list two
        // spellings.
        if (!f.nomes.contains(nome)) continue;
        int linhas = f.linhas, colunas = f.colunas, lpp = f.lpp;
        if (f.comestivel) {
            // Refreshed only for rows with the flag. A layout that reads layout_comestivel has to
            // be listed in such a row, or it sees the value left by an earlier print.
            layout_comestivel = VerificaProdutoComestivelNaoComestivel();
            // Any non-zero answer counts as edible, but the sizes change only where the row gives
            // them. All three are then replaced together, and a spacing of 0 would again mean the
            // designed one.
            if (layout_comestivel != 0 && f.linhasComestivel) {
                linhas = f.linhasComestivel;
                colunas = f.colunasComestivel;
                lpp = f.lppComestivel;
            }
        }
        RDprint1->TamanhoQteLinhas = linhas;
        if (colunas) RDprint1->TamanhoQteColunas = colunas;
        // The tables hold the spacing and the font as plain integers so that 0 can mean
        // "unchanged"; they are turned back into the printer's own types here.
        if (lpp) RDprint1->TamanhoQteLPP = textprint::TLPP(lpp);
        if (f.fonte) RDprint1->FonteTamanhoPadrao = textprint::TFonteTamanho(f.fonte);
        return;
    }
    // Reached only when no row lists the name. The columns, spacing and font are left as they
    // stand at this point.
    RDprint1->TamanhoQteLinhas = 44;
}

// The order of the steps matters: the page is reset before the format is applied, the query is
// open before the routine reads it, and the routine is found before the job is opened. A refusal
// at any of these steps therefore leaves no print job to undo.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(ui::Component& sender) {
    const int documento = rgTipoDocumento->ItemIndex();
    // Checked before the printer or the query is touched, so a press without a choice changes
    // nothing.
    if (documento != kGuiaTransito && documento != kCertificadoSanitario) {
        ui::MessageDlg(QStringLiteral("Informe o tipo de Documento para imprimir!"), ui::mtInformation,
                       {ui::mbOK});
        return;
    }
    // Every press starts from the designed page and the screen's own statement; only the Torbel guide's
    // statement replaces it, for either document.
    RestauraDesenho();
    const bool torbel = nomeConfigurado(QStringLiteral("imprime_guia_transito")) ==
                        QLatin1String("ex_impressao_guia_transito_torbel");
    // The statement is replaced on a closed query, and replaced on every press, because the
    // configured guide may have changed since the last one.
    Q_Relatorio->Close();
    Q_Relatorio->SQL().SetText(torbel ? sqlRelatorioBrumal_ : sqlRelatorio_);
    const NotaCertificado nota = Nota();
    // With no note the key is -1, which is meant to match no row, so the press ends in the message
    // for an empty result.
    Q_Relatorio->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetAsFloat(nota.definida ? nota.sequencial : -1);
    Q_Relatorio->Open();
    if (Q_Relatorio->IsEmpty()) {
        ui::MessageDlg(kSemProdutos, ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    // The comparison is by address: only B_Visualiza asks for a preview, and any other sender
    // prints directly.
    RDprint1->OpcoesPreview.Preview = &sender == B_Visualiza;
    DefineFormatoPagina(documento);

    const bool guia = documento == kGuiaTransito;
    // The two documents differ only in the configuration column and in the message for a routine
    // that cannot be loaded. An empty result means that the message has already been shown.
    const TImpressaoCertificado rotina =
        guia ? RotinaConfigurada(QStringLiteral("imprime_guia_transito"), kMsgGuia)
             : RotinaConfigurada(QStringLiteral("imprime_certificado_inspecao"), kMsgCertificado);
    if (!rotina) return;
    // Another form of this type may have been created since the constructor ran, and the routine
    // is about to follow this pointer.
    F_Rel_Nota_Avulsa_Certificado_Inspecao = this;
    // From here the job is open and has to end in exactly one of two ways: Cancela when the
    // routine throws, or Fechar when it returns.
    RDprint1->Abrir();
    try {
        rotina(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
    } catch (...) {
        // A layout that refuses or fails leaves no job behind.
        RDprint1->Cancela();
        // Passed on after the cancel so that the caller still sees the failure; this includes an
        // abort raised inside the layout, for instance by ConsultaComestivel.
        throw;
    }
    RDprint1->Fechar();
}

// Looks the configured name up and returns the function, or null after showing `mensagem`. Only a
// loading failure is turned into null; any other exception goes through to the caller.
TImpressaoCertificado TF_Rel_Nota_Avulsa_Certificado_Inspecao::RotinaConfigurada(const QString& coluna,
                                                                                 const QString& mensagem) {
    try {
        return BuscaImpressao<TImpressaoCertificado>(nomeConfigurado(coluna));
    } catch (const ErroCarregandoDll&) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        return nullptr;
    }
}

// Runs the certificate routine by itself. The page format, the open query and the Abrir/Fechar
// pair that B_VisualizaClick puts around a routine are not provided here, so the caller has to
// have them ready. The form passed is the one the global pointer names, which need not be this
// one.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressaoCertificadoSanitario() {
    if (auto rotina = RotinaConfigurada(QStringLiteral("imprime_certificado_inspecao"), kMsgCertificado))
        rotina(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
}

// The counterpart for the guide, with the same conditions on the caller.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressaoGuiaTransito() {
    if (auto rotina = RotinaConfigurada(QStringLiteral("imprime_guia_transito"), kMsgGuia))
        rotina(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
}

// Compares the current row with the consignee and destination stored by the callbacks of
// TelaDeImpressao, so those have to be stored first. TelaDeImpressao hooks it in as aposProduto.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos() {
    Consignatario_Fim = Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    Destino_Fim = Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    // The decision is taken once. While ChecouDiversos is true, later calls still refresh the two
    // _Fim fields but leave ImprimeDiversos as it was.
    if (ChecouDiversos) return;
    // Both have to differ. With A and X stored, a row with B and Y turns the flag on, while a row
    // with B and X leaves it off and the block prints the consignee itself.
    ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
    ChecouDiversos = true;
}

// Replaces line breaks by blanks, one for one, so the text keeps its length and its columns: AB,
// CR, LF, CD becomes AB, two blanks, CD. Nothing is trimmed from the result; the outer blanks are
// only measured.
QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(const QString& Line) const {
    auto branco = [](QChar c) { return c.unicode() <= 32; };
    int inicio = 0, fim = int(Line.size());
    while (inicio < fim && branco(Line[inicio])) ++inicio;
    while (fim > inicio && branco(Line[fim - 1])) --fim;
    // The length without outer blanks and control characters, which is how many characters from
    // the start of the line are searched. For AB followed by CR and LF it is 2, so the closing
    // line break is left in place.
    const int n = fim - inicio;
    QString r = Line;
    for (int i = 0; i < n && i < r.size(); ++i)
        if (r[i] == QChar(13) || r[i] == QChar(10)) r[i] = QChar(' ');
    return r;
}

// The same check as ConsultaComestivel, with a fixed comment placed in the statement. Like it,
// this can show a message and abort instead of returning.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel() {
    return ConsultaComestivel(QStringLiteral("/*PRG#8939*/"));
}

// Returns the highest COMESTIVEL among the note's products, with null counted as 0. It does not
// depend on Q_Relatorio, so it can be called while the report is being read.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::ConsultaComestivel(const QString& tag) {
    // By the note's key: another note of the same number (other company or series) takes no part; an
    // edible product decides a note that mixes both.
    data::Query Q(&Data_Base(), QStringLiteral("Q_Comestivel"));
    // The tag goes between SELECT and DISTINCT as a comment and does not change the result. An
    // empty tag adds no extra blank.
    Q.SQL().Add(QStringLiteral("SELECT ") + (tag.isEmpty() ? QString() : tag + QStringLiteral(" ")) +
                QStringLiteral("DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "));
    Q.SQL().Add(QStringLiteral("  FROM VELDA_MAT.NOTA_SAIDA NOTA "));
    Q.SQL().Add(QStringLiteral("     , VELDA_MAT.ITEM_NOTA_SERVICO ITEM "));
    Q.SQL().Add(QStringLiteral("     , VELDA_VEN.PRODUTO PROD"));
    Q.SQL().Add(QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"));
    // An inner join, unlike the one in the report query: items whose product is not in the
    // catalogue drop out. A note made only of such items has report rows but ends here in the
    // message and the abort.
    Q.SQL().Add(QStringLiteral("   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO "));
    Q.SQL().Add(QStringLiteral("   AND NOTA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"));
    // Descending order puts the deciding value first, since only the first row is read. A note
    // with values 0 and 1 yields 1.
    Q.SQL().Add(QStringLiteral(" ORDER BY 1 DESC"));
    const NotaCertificado nota = Nota();
    Q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota.definida ? nota.sequencial : -1);
    Q.Open();
    if (Q.IsEmpty()) {
        ui::MessageDlg(kSemProdutos, ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    return Q.FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
}

// ---- Closing blocks -------------------------------------------------------------------------------------

namespace {

// What a cell of a closing block prints.
enum class ValorBloco {
    Notas,
    Serie,
    Peso,
    Quantidade,
    Graus,
    Embarque,
    Remetente,
    Embarcador,
    Origem,          // origin and S.I.F.
    OrigemDigitada,  // the origin establishment as typed
    CidadeEmpresa,   // the document manager's row
    NomeEmpresa,
    Diversos,
    Consignatario,
    Meio,
    MeioRodoviario,  // transport with mode
    Destino,
    Hora,
    Lacre,
    Vias,
    Local,  // the place and date line, in style normal
    Dia,
    Mes,
    Ano,
    AnoCurto,
    Texto  // a text fixed by the block
};

// When a cell prints: every mark it names holds (none: always). M: METODO_C; D: the company prints its
// own data; V: "DIVERSOS"; digitada: an origin establishment was typed.
enum : unsigned {
    // Each positive mark has its opposite as a separate bit, so a cell can ask for either side or
    // leave the pair out and print in both cases. Naming both halves of a pair gives a cell that
    // never prints, because ImprimeBloco sets exactly one of them.
    kSempre = 0,
    kM = 1,
    kNaoM = 2,
    kD = 4,
    kNaoD = 8,
    kV = 16,
    kNaoV = 32,
    kDigitada = 64,
    kNaoDigitada = 128
};

// The blocks fill this by position, so the order of the fields must not change: {43, 53,
// NomeEmpresa, kD, 46} is line, column, value, marks and cut.
struct CasaBloco {
    int linha = 0, coluna = 0;
    ValorBloco valor = ValorBloco::Texto;
    unsigned quando = kSempre;
    int corte = 0;  // only the first characters (0: all)
    QString texto{};
};

// Makes a cell for a text already known when the list is built. It sets no cut, so the text prints
// whole.
CasaBloco Fixa(int linha, int coluna, const QString& texto, unsigned quando = kSempre) {
    return {linha, coluna, ValorBloco::Texto, quando, 0, texto};
}

// Prints the block's cells in their order, each when its marks hold, dated `data`. The company's data
// (the cells of D) give way where the block's own cells stand.
void ImprimeBloco(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t, const std::vector<CasaBloco>& casas, const QDate& data) {
    using enum ValorBloco;
    data::Query& r = *t.Q_Relatorio;
    // Gives back a function instead of the text, so the field is read when the cell is asked for
    // and not while the list is built. It keeps the pointer to the name, so pass string literals
    // only.
    const auto coluna = [&r](const char* nome) -> std::function<QString()> {
        return [&r, nome] { return r.FieldByName(QString::fromLatin1(nome))->AsString(); };
    };
    // The switch is read only by the blocks that have METODO_C cells.
    const bool usaM = std::any_of(casas.begin(), casas.end(), [](const CasaBloco& c) { return c.quando & (kM | kNaoM); });
    // Without METODO_C cells the configuration is not read and M is false. That changes nothing,
    // since no cell of such a block tests it.
    const bool M = usaM && t.MetodoC();
    const bool D = t.ImprimeDadosEmpresa();
    const bool V = t.ImprimeDiversos;
    // A blank typed as the origin counts as typed.
    const bool digitada = !t.edtEstabelecimentoOrigem->Text().isEmpty();
    // Exactly one bit of each pair is set. With METODO_C off, company data on, no DIVERSOS and
    // nothing typed, the sum is 2 + 4 + 32 + 128 = 166.
    const unsigned marcas =
        (M ? kM : kNaoM) | (D ? kD : kNaoD) | (V ? kV : kNaoV) | (digitada ? kDigitada : kNaoDigitada);
    // Taken once for the whole block, so the city and the company name come from the same note.
    const NotaCertificado nota = t.Nota();
    // Maps a cell to the function that supplies its text. Typed fields, totals and dates are fixed
    // as the list is built, while report columns are read later from the row Q_Relatorio then
    // stands on.
    const auto valor = [&](const CasaBloco& c) -> std::function<QString()> {
        switch (c.valor) {
            case Notas: return coluna("NOTAS");
            case Serie: return certificados::Fixo(t.edSerie->Text());
            case Peso: return certificados::Fixo(certificados::FormataPeso(t.Total_Peso));
            case Quantidade: return certificados::Fixo(certificados::FormataQuantidade(t.Total_Quantidade));
            case Graus: return certificados::Fixo(certificados::FormataGraus(t.edGrau1->Text(), t.edGrau2->Text()));
            case Embarque: return coluna("PONTO_EMBARQUE");
            case Remetente: return coluna("REMETENTE");
            case Embarcador: return coluna("EMBARCADOR");
            // The separator has no blank before its hyphen: an origin ABC with S.I.F. 123 prints
            // as ABC- S.I.F 123. The number is the one in the field, so it is empty when the
            // company does not ask for it.
            case Origem:
                return [&r, &t] {
                    return r.FieldByName(QStringLiteral("ESTABELECIMENTO_ORIGEM"))->AsString() +
                           QStringLiteral("- S.I.F ") + t.EdtSif->Text();
                };
            case OrigemDigitada: return certificados::Fixo(t.edtEstabelecimentoOrigem->Text());
            case CidadeEmpresa: return certificados::Fixo(nota.cidade);
            case NomeEmpresa: return certificados::Fixo(nota.nomeEmpresa);
            case Diversos: return certificados::Fixo(QStringLiteral("DIVERSOS"));
            // The consignee stored by the callbacks, not the column of the current row. The
            // destination, by contrast, is read from the row.
            case Consignatario: return certificados::Fixo(t.Consignatario_Ini);
            case Meio: return certificados::Fixo(t.edMeioTransporte->Text());
            case MeioRodoviario: return certificados::Fixo(QStringLiteral("Rodoviário - ") + t.edMeioTransporte->Text());
            case Destino: return coluna("DESTINO");
            case Hora: return certificados::Fixo(certificados::FormataHoraLacre(t.edHoraLacre->Time()));
            case Lacre: return certificados::Fixo(t.edNumeroLacre->Text());
            case Vias: return certificados::Fixo(certificados::FormataVias(t.edVias->Value()));
            case Local:
                return [&r] { return certificados::FormataLocal(r.FieldByName(QStringLiteral("CIDADE"))->AsString()); };
            case Dia: return certificados::Fixo(certificados::FormataDia(data));
            case Mes: return certificados::Fixo(NomeDoMes(data.month()));
            case Ano: return certificados::Fixo(certificados::FormataAno(data));
            case AnoCurto: return certificados::Fixo(certificados::FormataAno(data, true));
            case Texto: break;
        }
        return certificados::Fixo(c.texto);
    };
    std::vector<certificados::ItemFolha> folha;
    for (const CasaBloco& c : casas) {
        // The place and date cells are printed in normal type and everything else in comp17, so
        // the same number of characters takes a different width on the paper.
        const bool dataLinha = c.valor == Local || c.valor == Dia || c.valor == Mes || c.valor == Ano || c.valor == AnoCurto;
        // A cell prints when it asks for no bit missing from `marcas`. With 166, kNaoV | kNaoM is
        // 34 and leaves nothing over, so it prints; kV | kNaoM is 18 and leaves 16, so it does
        // not. The last value marks the company's cells, those that give way to the block's own.
        folha.push_back({c.linha, c.coluna, dataLinha ? textprint::normal : textprint::comp17, valor(c),
                         certificados::Se((c.quando & ~marcas) == 0), c.corte, false, (c.quando & kD) != 0});
    }
    certificados::ImprimeFolha(*t.RDprint1, folha, t.Col);
}

const QString kBrumal = QStringLiteral("BRUMAL");

}  // namespace

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioTrindeo() {
    using enum ValorBloco;
    // Cells that share a position carry opposite marks, so only one of them prints: at 42, 103 it
    // is DIVERSOS or the consignee. The company's name starts at column 53 and is cut to 46
    // characters, ending at 98 before the shipper at 100. The year at column 151 needs the 160
    // columns of the Trindeo rows and would not fit the designed 142.
    ImprimeBloco(*this,
                 {
                     {38, 25, Notas},
                     {38, 83, Serie},
                     {38, 135, Graus},
                     {41, 34, Embarque},
                     {41, 101, Remetente},
                     {42, 103, Diversos, kV},
                     {42, 103, Consignatario, kNaoV},
                     {43, 41, Origem, kNaoD},
                     Fixa(43, 41, certificados::TextoSifPlanta("SifTrindeo"), kD),
                     // One blank after the plant's S.I.F. text, ending before the shipper.
                     {43, 53, NomeEmpresa, kD, 46},
                     {43, 100, Embarcador},
                     {44, 33, Meio, kNaoD},
                     {44, 33, MeioRodoviario, kD},
                     {44, 98, Diversos, kV},
                     {44, 98, Destino, kNaoV},
                     {45, 48, Hora},
                     {46, 30, Lacre},
                     {47, 99, Vias},
                     {51, 68, Local},
                     {51, 114, Dia},
                     {51, 125, Mes},
                     {51, 151, Ano},
                 },
                 certificados::Hoje());
}

// The guide uses the certificate's block as it is, so a change to a position there moves it in
// both documents. Both format tables give the Trindeo names the same 64 by 160 page.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoTrindeo() {
    ImprimeTotaisCertificadoSanitarioTrindeo();
}

// Bundles the printer, the query, the notes and a set of callbacks for the printing code. The
// callbacks hold `this`, so the result must not outlive the form. The closing block comes from the
// caller and may be empty.
certificados::TelaImpressao TF_Rel_Nota_Avulsa_Certificado_Inspecao::TelaDeImpressao(std::function<void()> bloco) {
    certificados::TelaImpressao tela{*RDprint1, *Q_Relatorio, *Memo1, Col, std::move(bloco), {}, {}};
    // Copies the context's totals and references into the form. ImprimeBloco takes Total_Peso,
    // Total_Quantidade and Consignatario_Ini from there, so a block printed before this has run
    // would show old values.
    tela.guarda = [this](const certificados::ContextoImpressao& c) {
        Consignatario_Ini = c.consignatario;
        Destino_Ini = c.destino;
        Total_Quantidade = c.quantidade;
        Total_Peso = c.peso;
    };
    // Stores only the references that VerificaDiversos compares with; the totals on the form keep
    // their values.
    tela.guardaReferencias = [this](const certificados::ContextoImpressao& c) {
        Consignatario_Ini = c.consignatario;
        Destino_Ini = c.destino;
    };
    // Lets the DIVERSOS decision follow a product, once the references are stored, and before a
    // closing block needs it.
    tela.aposProduto = [this] { VerificaDiversos(); };
    tela.consultaComestivel = [this](const QString& tag) { return ConsultaComestivel(tag); };
    return tela;
}

// For blocks that want the printing context as an argument. Everything else is the same as in the
// other overload, on which this one is built.
certificados::TelaImpressao TF_Rel_Nota_Avulsa_Certificado_Inspecao::TelaDeImpressao(
    std::function<void(certificados::ContextoImpressao&)> bloco) {
    // The empty function is written with its full type to select the other overload; a bare pair
    // of braces would fit both.
    certificados::TelaImpressao tela = TelaDeImpressao(std::function<void()>());
    tela.blocoContexto = std::move(bloco);
    return tela;
}

// Collects the closing data as finished texts instead of positioned cells. Q_Relatorio has to be
// open on a row, and VerificaDiversos has to have run for ImprimeDiversos to be settled.
certificados::DadosBloco TF_Rel_Nota_Avulsa_Certificado_Inspecao::DadosDoBloco() const {
    data::Query& r = *Q_Relatorio;
    auto campo = [&r](const char* nome) { return r.FieldByName(QString::fromLatin1(nome))->AsString(); };
    const bool D = ImprimeDadosEmpresa();
    // Read once, so that the day, month and year belong to the same date even when printing runs
    // past midnight.
    const QDate hoje = certificados::Hoje();
    certificados::DadosBloco d;
    d.notas = campo("NOTAS");
    d.serie = edSerie->Text();
    d.graus = certificados::FormataGraus(edGrau1->Text(), edGrau2->Text());
    d.embarque = campo("PONTO_EMBARQUE");
    d.remetente = campo("REMETENTE");
    d.embarcador = campo("EMBARCADOR");
    d.marca = campo("MARCA");
    d.cidade = campo("CIDADE");
    // One flag governs both this text and the destination below, so DIVERSOS replaces the two
    // together and not just one of them.
    d.consignatario = ImprimeDiversos ? QStringLiteral("DIVERSOS") : Consignatario_Ini;
    d.destino = ImprimeDiversos ? QStringLiteral("DIVERSOS") : campo("DESTINO");
    d.origem = certificados::FormataOrigem(D, campo("ESTABELECIMENTO_ORIGEM"), EdtSif->Text(), d.marca, campo("SIF"));
    d.transporte = certificados::FormataTransporte(D, edMeioTransporte->Text(), edPlaca->Text());
    d.hora = certificados::FormataHoraLacre(edHoraLacre->Time(), true);
    d.lacre = edNumeroLacre->Text();
    d.vias = certificados::FormataVias(edVias->Value());
    d.dia = certificados::FormataDia(hoje);
    // The month and the short year here come from other calls than the Mes and Ano cells of
    // ImprimeBloco, so the two ways of printing a date need not read alike.
    d.mes = MesPorExtenso(hoje.month());
    d.ano = certificados::FormataAno(hoje, true);
    return d;
}

// Hands the typed fields over as they stand and lends RemoveChar to clean the lines. No closing
// block is given, because the data travel in DigitadosDoBloco instead.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeDuasFormas(const certificados::DuasFormas& membro) {
    certificados::TelaImpressao tela = TelaDeImpressao(std::function<void()>());
    certificados::ImprimeDuasFormas(tela, membro, DigitadosDoBloco(),
                                    [this](const QString& linha) { return RemoveChar(linha); });
}

// Raw values, unlike those of DadosDoBloco: the time and the number of copies keep their types and
// the two degree fields stay separate, so the formatting is left to the receiver.
certificados::DigitadosBloco TF_Rel_Nota_Avulsa_Certificado_Inspecao::DigitadosDoBloco() const {
    certificados::DigitadosBloco d;
    d.serie = edSerie->Text();
    d.grau1 = edGrau1->Text();
    d.grau2 = edGrau2->Text();
    d.sif = EdtSif->Text();
    d.meio = edMeioTransporte->Text();
    d.placa = edPlaca->Text();
    d.lacre = edNumeroLacre->Text();
    d.hora = edHoraLacre->Time();
    d.vias = edVias->Value();
    return d;
}

// Read from the configuration on each call and compared exactly. Unlike nomeConfigurado it does
// not trim, so a stored value with a blank at its end does not count as METODO_C. A null setting
// means false.
bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::MetodoC() const {
    const QVariant v = LeConfiguracao(QStringLiteral("calculo_faturamento"));
    return !v.isNull() && v.toString() == QLatin1String("METODO_C");
}

// The query is opened by FormShow, so the answer is false for a form that has not been shown, as
// it is for a company without parameters. Only the value 1 turns the company's own data on.
bool TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeDadosEmpresa() const {
    return Q_Verifica_Imprime_Dados->Active() && !Q_Verifica_Imprime_Dados->IsEmpty() &&
           Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1;
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario() {
    using enum ValorBloco;
    // Two layouts share this list. Cells with kNaoM form one and cells with kM the other, so the
    // note numbers stand at column 32 or at 24. Cells without either mark, such as those of kD,
    // print in both layouts, and moving one affects both. Position 26, 95 is used by the sender
    // and by the consignee, which cannot meet because their METODO_C marks are opposite.
    ImprimeBloco(*this,
                 {
                     {23, 32, Notas, kNaoM},
                     {23, 60, Serie, kNaoM},
                     {23, 76, Peso, kNaoM},
                     {23, 97, Quantidade, kNaoM},
                     {23, 113, Graus, kNaoM},
                     {23, 24, Notas, kM},
                     {23, 44, Serie, kM},
                     {23, 66, Peso, kM},
                     {23, 87, Quantidade, kM},
                     {23, 103, Graus, kM},
                     {26, 31, Embarque, kM},
                     {26, 95, Remetente, kM},
                     {28, 97, Embarcador, kM},
                     {26, 37, CidadeEmpresa, kD},
                     {26, 103, NomeEmpresa, kD},
                     Fixa(27, 33, kBrumal, kNaoM),
                     Fixa(27, 25, kBrumal, kM),
                     {27, 103, Diversos, kV | kNaoM},
                     {27, 89, Diversos, kV | kM},
                     {26, 95, Consignatario, kNaoV | kNaoM},
                     {27, 99, Consignatario, kNaoV | kM},
                     Fixa(28, 47, certificados::TextoSifPlanta("SifDemantaBrumal"), kD),
                     {28, 103, NomeEmpresa, kD},
                     {29, 35, Meio, kNaoD | kNaoM},
                     {29, 28, Meio, kNaoD | kM},
                     {29, 39, MeioRodoviario, kD},
                     {29, 96, Diversos, kV},
                     {29, 96, Destino, kNaoV | kNaoM},
                     {29, 92, Destino, kNaoV | kM},
                     {30, 47, Hora, kNaoM},
                     {30, 100, Lacre, kNaoM},
                     {31, 87, Vias, kNaoM},
                     {30, 38, Hora, kM},
                     {30, 89, Lacre, kM},
                     {31, 79, Vias, kM},
                     {34, 94, Dia, kNaoM},
                     {34, 106, Mes, kNaoM},
                     {34, 135, Ano, kNaoM},
                     {34, 87, Dia, kM},
                     {34, 97, Mes, kM},
                     {34, 122, Ano, kM},
                 },
                 certificados::Hoje());
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoQuintrel() {
    using enum ValorBloco;
    // This block is dated by the note's issue date and not by the day of printing. The column
    // exists only in the plain statement, so the Torbel setting, which puts the Brumal one in
    // Q_Relatorio, does not go with this block.
    const QDate emissao = Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    // No cell names METODO_C, so that setting has no effect here. The origin has two sources at
    // 29, 36: the text typed on the form if there is one, otherwise the report's origin with the
    // S.I.F. number.
    ImprimeBloco(*this,
                 {
                     {24, 25, Notas},
                     {24, 55, Serie},
                     {24, 71, Peso},
                     {24, 89, Quantidade},
                     {24, 107, Graus},
                     {27, 28, Embarque},
                     {27, 88, Remetente},
                     {29, 90, Embarcador},
                     {29, 36, OrigemDigitada, kDigitada},
                     {29, 36, Origem, kNaoDigitada},
                     {29, 37, CidadeEmpresa, kD},
                     {29, 103, NomeEmpresa, kD},
                     Fixa(28, 26, QStringLiteral("QUINTREL - S.I.F.: ") + certificados::NumeroSifPlanta("SifQuintrel")),
                     {28, 90, Diversos, kV},
                     {28, 90, Consignatario, kNaoV},
                     Fixa(29, 47, certificados::TextoSifPlanta("SifQuintrel"), kD),
                     {29, 103, NomeEmpresa, kD},
                     {30, 27, Meio, kNaoD},
                     {30, 39, MeioRodoviario, kD},
                     {30, 87, Diversos, kV},
                     {30, 87, Destino, kNaoV},
                     {31, 38, Hora},
                     {31, 89, Lacre},
                     {32, 78, Vias},
                     {35, 28, Local},
                     {35, 73, Dia},
                     {35, 96, Mes},
                     {35, 121, Ano},
                 },
                 emissao);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoBrumal() {
    using enum ValorBloco;
    ImprimeBloco(*this,
                 {
                     {23, 32, Notas, kNaoM},
                     {23, 60, Serie, kNaoM},
                     {23, 76, Peso, kNaoM},
                     {23, 97, Quantidade, kNaoM},
                     {23, 113, Graus, kNaoM},
                     {23, 25, Notas, kM},
                     {23, 55, Serie, kM},
                     {23, 71, Peso, kM},
                     {23, 92, Quantidade, kM},
                     {23, 107, Graus, kM},
                     {24, 31, Embarque, kM},
                     {24, 95, Remetente, kM},
                     {26, 97, Embarcador, kM},
                     {26, 41, Origem, kM},
                     {26, 37, CidadeEmpresa, kD},
                     {26, 103, NomeEmpresa, kD},
                     Fixa(27, 33, kBrumal, kNaoM),
                     Fixa(25, 28, kBrumal, kM),
                     {27, 103, Diversos, kV | kNaoM},
                     {25, 98, Diversos, kV | kM},
                     {27, 103, Consignatario, kNaoV | kNaoM},
                     {25, 98, Consignatario, kNaoV | kM},
                     Fixa(28, 47, certificados::TextoSifPlanta("SifDemantaBrumal"), kD),
                     {28, 103, NomeEmpresa, kD},
                     {28, 35, Meio, kNaoD | kNaoM},
                     {27, 30, Meio, kNaoD | kM},
                     {29, 39, MeioRodoviario, kD},
                     {27, 92, Diversos, kV},
                     {29, 96, Destino, kNaoV | kNaoM},
                     {27, 92, Destino, kNaoV | kM},
                     {30, 47, Hora, kNaoM},
                     {30, 100, Lacre, kNaoM},
                     {31, 87, Vias, kNaoM},
                     {28, 40, Hora, kM},
                     {28, 96, Lacre, kM},
                     {29, 80, Vias, kM},
                     {34, 94, Dia, kNaoM},
                     {34, 106, Mes, kNaoM},
                     {34, 135, Ano, kNaoM},
                     {32, 25, Local, kM},
                     {32, 77, Dia, kM},
                     {32, 95, Mes, kM},
                     {32, 126, Ano, kM},
                 },
                 certificados::Hoje());
}

// The first line carries no METODO_C mark and prints alike in both layouts; the setting decides
// the sender, the shipper, and where the time, copies and date stand. Under kM the place is added
// and the year uses its short form. The shipper is cut to 35 characters, so from column 87 it ends
// at 121.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoBrumalFonteval() {
    using enum ValorBloco;
    // The series and the weight stand where the METODO_C layout has them, clear of the note numbers
    // and the quantity.
    ImprimeBloco(*this,
                 {
                     {24, 25, Notas},
                     {24, 55, Serie},
                     {24, 71, Peso},
                     {24, 92, Quantidade},
                     {24, 107, Graus},
                     {26, 26, Embarque, kM},
                     {26, 87, Remetente, kM},
                     {28, 87, Embarcador, kM, 35},
                     {28, 27, Origem, kM},
                     {28, 37, CidadeEmpresa, kD},
                     Fixa(27, 26, kBrumal),
                     {27, 90, Diversos, kV},
                     {27, 87, Consignatario, kNaoV},
                     {28, 103, NomeEmpresa, kD, 35},
                     {29, 26, Meio, kNaoD},
                     {29, 26, MeioRodoviario, kD},
                     {29, 87, Diversos, kV},
                     {29, 87, Destino, kNaoV},
                     {30, 50, Hora, kNaoM},
                     {30, 87, Lacre, kNaoM},
                     {31, 60, Vias, kNaoM},
                     {30, 30, Hora, kM},
                     {30, 87, Lacre, kM},
                     {31, 56, Vias, kM},
                     {34, 75, Dia, kNaoM},
                     {34, 95, Mes, kNaoM},
                     {34, 120, Ano, kNaoM},
                     {34, 23, Local, kM},
                     {34, 70, Dia, kM},
                     {34, 93, Mes, kM},
                     {34, 117, AnoCurto, kM},
                 },
                 certificados::Hoje());
}
