/*
 * Builds and runs the dialog that relates other documents to the incoming note open in
 * F_Nota_Entrada_Novo. The header's TIPO_DOCUMENTOS_RELACIONADOS (NE, NS, RG, NP or CT) decides in
 * FormShow which tab stays visible. The controls are bound to the current row of MainTable, so
 * handlers mostly read and write row fields. Several Enter handlers keep the old text, and the
 * Exit handlers query the database and fill the rest of the row. Lookup buttons put the picked
 * value in the shared member result and then run the matching Exit handler, so typing and picking
 * end in the same code.
 */
#include "incoming/register/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"

namespace {

// Reads the header note, not the related-document row that Campo reads. The two share field names:
// CODIGO_FORNECEDOR here is the note's supplier code, while in the row it may hold a CGC.
// F_Nota_Entrada_Novo must exist and stand on the note being edited.
data::Field* CampoNota(const char* nome) {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QLatin1String(nome));
}

// The values tested in this code are NE, NS, RG, NP and CT. With any other value FormShow keeps
// the tabs that its edit or insert branch has chosen.
QString TipoNota() {
    return CampoNota("TIPO_DOCUMENTOS_RELACIONADOS")->AsString();
}

}  // namespace

// Controls are built in code, with the bound edits attached to the documentos source passed in.
// F_Nota_Entrada_Novo must already exist at this point, because the company edits take the address
// of its DS_Nota_Entrada.
TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(
    ui::Component* owner, data::DataSource* documentos)
    : TF_DetailGrid5(owner, QStringLiteral("F_Nota_entrada_Detalhe_Documento_Referenciados_Novo")),
      Q_modeloDocumentoFiscal(&Data_Base(), QStringLiteral("Q_modeloDocumentoFiscal")) {
    SetCaption(QStringLiteral("Detalhes Documentos Relacionados"));
    SetClientWidth(600);
    SetClientHeight(300);
    // A fixed list served by DUAL, so no table has to be maintained. CODIGO is a local number and
    // not the model printed in the text: 5 stands for '55' and 6 for '01'.
    // cbModeloDocumentoFiscalCloseUp tests 5, 6 and 7 and FormShow defaults to 4, so renumbering
    // here means changing those too. The first SELECT names the columns for the whole union.
    Q_modeloDocumentoFiscal.SQL().SetText(QStringLiteral(
        "SELECT 1 CODIGO, '1B - Nota Fiscal Avulsa' DESCRICAO FROM DUAL\n"
        "UNION ALL SELECT 4, '04 - Nota Fiscal de Produtor' FROM DUAL\n"
        "UNION ALL SELECT 5, '55 - Nota Fiscal Eletrônica' FROM DUAL\n"
        "UNION ALL SELECT 6, '01 - Nota Fiscal Modelo 1' FROM DUAL\n"
        "UNION ALL SELECT 7, 'GTA - Guia Trânsito Animal' FROM DUAL"));
    // fontes_ owns the data source and DS_modeloDocumentoFiscal is a plain pointer to it. Since
    // the vector holds unique_ptr, the object keeps its address even if the vector grows.
    fontes_.push_back(std::make_unique<data::DataSource>(&Q_modeloDocumentoFiscal,
                                                         QStringLiteral("DS_modeloDocumentoFiscal")));
    DS_modeloDocumentoFiscal = fontes_.back().get();

    pc_Notas = new ui::PageControl(this, QStringLiteral("pc_Notas"), this);
    pc_Notas->SetAlign(ui::alClient);
    // Titles carry accents and are decoded as UTF-8, while component names are plain ASCII and can
    // go through QLatin1String. Swapping the two would garble captions such as "Nota Saída".
    auto pagina = [this](const char* nome, const char* titulo) {
        auto* t = new ui::TabSheet(this, QLatin1String(nome), pc_Notas);
        t->SetCaption(QString::fromUtf8(titulo));
        return t;
    };
    ts_nota_entrada = pagina("ts_nota_entrada", "Nota Entrada");
    ts_nota_saida = pagina("ts_nota_saida", "Nota Saída");
    TabNFP = pagina("TabNFP", "Recebimento de Gado");
    TabNP = pagina("TabNP", "Nota Fiscal Produtor");
    TabCTe = pagina("TabCTe", "CT-e");

    auto rotulo = [this](ui::TabSheet* t, const char* nome, const char* texto, int x, int y, int w = 150) {
        auto* l = new ui::Label(this, QLatin1String(nome), t);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    // Edits on different tabs are bound to the same row fields: NUMERO_DOCUMENTO, SERIE, ESPECIE
    // and CHAVE_ACESSO appear on several pages. A value written for one tab therefore shows on the
    // others as well, which is why changing tabs runs limparCampos.
    auto edit = [this, documentos](ui::TabSheet* t, const char* nome, const char* campo, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), t);
        e->SetBounds(x, y, w, 21);
        e->SetDataSource(documentos);
        e->SetDataField(QLatin1String(campo));
        return e;
    };
    auto botao = [this](ui::TabSheet* t, const char* nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), t);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    // The company comes from the header note's data source instead of the row, so it is read-only
    // here. The label name is a temporary QByteArray; its constData stays valid because the
    // temporary lives until the rotulo call has ended.
    auto empresa = [&](ui::TabSheet* t, const char* nome) {
        rotulo(t, (QByteArray(nome) + "_lbl").constData(), "Empresa", 8, 8);
        auto* e = new ui::DBEdit(this, QLatin1String(nome), t);
        e->SetBounds(8, 24, 400, 21);
        e->SetDataSource(&F_Nota_Entrada_Novo->DS_Nota_Entrada);
        e->SetDataField(QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
        e->SetReadOnly(true);
        Cinza(e, true);
    };

    // Nota Entrada
    empresa(ts_nota_entrada, "edt_empresa_ne");
    rotulo(ts_nota_entrada, "lbl_cnpj_ne", "Fornecedor/Cliente", 8, 52);
    // On this tab CODIGO_FORNECEDOR holds the participant's CGC, because edt_cnpj_neExit searches
    // clients and suppliers by that column. On the cattle receipt tab the same field holds a
    // supplier code.
    edt_cnpj_ne = edit(ts_nota_entrada, "edt_cnpj_ne", "CODIGO_FORNECEDOR", 8, 68, 130);
    b_cnpj_ne = botao(ts_nota_entrada, "b_cnpj_ne", 140, 68);
    edit(ts_nota_entrada, "edt_cliente_ne", "CLIENTE_FORNECEDOR", 168, 68, 300)->SetReadOnly(true);
    rotulo(ts_nota_entrada, "lbl_numero_ne", "Nº Nota", 8, 96, 100);
    edt_numero_nota_ne = edit(ts_nota_entrada, "edt_numero_nota_ne", "NUMERO_DOCUMENTO", 8, 112, 100);
    b_numero_nota_ne = botao(ts_nota_entrada, "b_numero_nota_ne", 110, 112);
    rotulo(ts_nota_entrada, "lbl_especie_ne", "Espécie", 140, 96, 60);
    edt_especie_ne = edit(ts_nota_entrada, "edt_especie_ne", "ESPECIE", 140, 112, 60);
    rotulo(ts_nota_entrada, "lbl_serie_ne", "Série", 208, 96, 50);
    edt_serie_ne = edit(ts_nota_entrada, "edt_serie_ne", "SERIE", 208, 112, 50);
    rotulo(ts_nota_entrada, "lbl_data_entrada_ne", "Data Entrada", 266, 96, 90);
    edt_data_entrada_ne = edit(ts_nota_entrada, "edt_data_entrada_ne", "DATA_ENTRADA", 266, 112, 90);
    rotulo(ts_nota_entrada, "lbl_chave_ne", "Chave de Acesso", 8, 140, 120);
    edt_chave_ne = edit(ts_nota_entrada, "edt_chave_ne", "CHAVE_ACESSO", 8, 156, 360);
    lbl_valor_rateio = rotulo(ts_nota_entrada, "lbl_valor_rateio", "Valor Rateio", 376, 140, 100);
    edt_valor_rateio = edit(ts_nota_entrada, "edt_valor_rateio", "VALOR_RATEIO", 376, 156, 100);
    // These four are filled by edt_numero_nota_neExit from the related note, so the user cannot
    // type in them. The rateio value is left out of the list because it belongs to the relation
    // and not to the related note.
    for (ui::DBEdit* e : {edt_especie_ne, edt_serie_ne, edt_chave_ne, edt_data_entrada_ne}) {
        e->SetEnabled(false);
        Cinza(e, true);
    }
    // Enter and Exit work as a pair: Enter stores the text and Exit compares against it to tell a
    // real change from merely passing through the field.
    edt_cnpj_ne->OnEnter = [this](ui::Component&) { edt_cnpj_neEnter(); };
    edt_cnpj_ne->OnExit = [this](ui::Component&) { edt_cnpj_neExit(); };
    edt_numero_nota_ne->OnEnter = [this](ui::Component&) { edt_numero_nota_neEnter(); };
    edt_numero_nota_ne->OnExit = [this](ui::Component&) { edt_numero_nota_neExit(); };
    b_numero_nota_ne->OnClick = [this](ui::Component& s) { b_numero_nota_neClick(s); };

    // Nota Saída
    empresa(ts_nota_saida, "edt_empresa_ns");
    rotulo(ts_nota_saida, "lbl_romaneio_ns", "Romaneio", 8, 52);
    edt_romaneio_ns = edit(ts_nota_saida, "edt_romaneio_ns", "SEQUENCIAL_ROMANEIO", 8, 68, 100);
    b_romaneio_ns = botao(ts_nota_saida, "b_romaneio_ns", 110, 68);
    rotulo(ts_nota_saida, "lbl_numero_ns", "Nº Nota", 8, 96);
    edt_numero_nota_ns = edit(ts_nota_saida, "edt_numero_nota_ns", "NUMERO_DOCUMENTO", 8, 112, 100);
    b_numero_nota_ns = botao(ts_nota_saida, "b_numero_nota_ns", 110, 112);
    edt_cliente_ns = edit(ts_nota_saida, "edt_cliente_ns", "CLIENTE_FORNECEDOR", 140, 112, 330);
    edt_cliente_ns->SetReadOnly(true);
    rotulo(ts_nota_saida, "lbl_especie_ns", "Espécie", 8, 140, 60);
    edt_especie_ns = edit(ts_nota_saida, "edt_especie_ns", "ESPECIE", 8, 156, 60);
    rotulo(ts_nota_saida, "lbl_serie_ns", "Série", 76, 140, 50);
    edt_serie_ns = edit(ts_nota_saida, "edt_serie_ns", "SERIE", 76, 156, 50);
    rotulo(ts_nota_saida, "lbl_chave_ns", "Chave de Acesso", 134, 140);
    edt_chave_ns = edit(ts_nota_saida, "edt_chave_ns", "CHAVE_ACESSO", 134, 156, 340);
    for (ui::DBEdit* e : {edt_especie_ns, edt_serie_ns, edt_chave_ns}) {
        e->SetEnabled(false);
        Cinza(e, true);
    }
    edt_romaneio_ns->OnEnter = [this](ui::Component&) { edt_romaneio_nsEnter(); };
    edt_romaneio_ns->OnExit = [this](ui::Component&) { edt_romaneio_nsExit(); };
    edt_numero_nota_ns->OnEnter = [this](ui::Component&) { edt_numero_nota_nsEnter(); };
    // The sender is passed on because this handler has to tell two callers apart: leaving the
    // field means a typed note number, while the lookup button means that result holds a note key.
    edt_numero_nota_ns->OnExit = [this](ui::Component& s) { edt_numero_nota_nsExit(&s); };

    // Recebimento de Gado
    empresa(TabNFP, "edt_empresa_rg");
    rotulo(TabNFP, "lbl_fornecedor_rg", "Fornecedor", 8, 52);
    edt_fornecedor_rg = edit(TabNFP, "edt_fornecedor_rg", "CODIGO_FORNECEDOR", 8, 68, 100);
    b_fornecedor_rg = botao(TabNFP, "b_fornecedor_rg", 110, 68);
    edit(TabNFP, "edt_desc_fornecedor_rg", "DESCRICAO_FORNECEDOR", 138, 68, 330)->SetReadOnly(true);
    rotulo(TabNFP, "lbl_nota_rg", "Nota", 8, 96);
    edt_nota_rg = edit(TabNFP, "edt_nota_rg", "ID_NOTA_FISCAL_PRODUTOR", 8, 112, 100);
    b_nota_rg = botao(TabNFP, "b_nota_rg", 110, 112);
    edit(TabNFP, "edt_desc_nota_rg", "DESCRICAO_NOTA", 138, 112, 330)->SetReadOnly(true);
    rotulo(TabNFP, "lbl_serie_rg", "Série", 8, 140, 60);
    edt_serie_rg = edit(TabNFP, "edt_serie_rg", "SERIE", 8, 156, 60);
    rotulo(TabNFP, "lbl_valor_rg", "Valor", 76, 140, 60);
    edt_valor_rg = edit(TabNFP, "edt_valor_rg", "VALOR_TOTAL", 76, 156, 100);
    rotulo(TabNFP, "lbl_recebimento_rg", "Recebimento", 8, 184, 100);
    edt_recebimento_rg = edit(TabNFP, "edt_recebimento_rg", "ID_RECEBIMENTO_GADO", 8, 200, 100);
    b_recebimento_rg = botao(TabNFP, "b_recebimento_rg", 110, 200);
    edit(TabNFP, "edt_frete_rg", "VALOR_FRETE", 138, 200, 100)->SetReadOnly(true);
    // No Enter handlers here: these three exits keep no earlier text and fill their fields again
    // whenever the control is left, so they have to tolerate being run repeatedly on the same
    // value.
    edt_fornecedor_rg->OnExit = [this](ui::Component&) { edt_fornecedor_rgExit(); };
    edt_nota_rg->OnExit = [this](ui::Component&) { edt_nota_rgExit(); };
    edt_recebimento_rg->OnExit = [this](ui::Component&) { edt_recebimento_rgExit(); };
    b_fornecedor_rg->OnClick = [this](ui::Component& s) { b_fornecedor_rgClick(s); };
    b_nota_rg->OnClick = [this](ui::Component& s) { b_nota_rgClick(s); };
    b_recebimento_rg->OnClick = [this](ui::Component& s) { b_recebimento_rgClick(s); };

    // Nota Fiscal Produtor
    rotulo(TabNP, "lbl_modelo_np", "Modelo Documento Fiscal", 8, 8, 160);
    cbModeloDocumentoFiscal = new ui::DBLookupComboBox(this, QStringLiteral("cbModeloDocumentoFiscal"), TabNP);
    cbModeloDocumentoFiscal->SetBounds(8, 24, 250, 21);
    cbModeloDocumentoFiscal->SetListSource(DS_modeloDocumentoFiscal);
    cbModeloDocumentoFiscal->SetKeyField(QStringLiteral("CODIGO"));
    cbModeloDocumentoFiscal->SetListField(QStringLiteral("DESCRICAO"));
    cbModeloDocumentoFiscal->SetDataSource(documentos);
    cbModeloDocumentoFiscal->SetDataField(QStringLiteral("NP_MODELO_DOCUMENTO_FISCAL"));
    // Selecting an item and leaving the combo run the same handler, so species and access key
    // follow the model by mouse or keyboard. Repeating it on an unchanged model writes the same
    // species again.
    cbModeloDocumentoFiscal->OnSelect = [this](ui::Component&) { cbModeloDocumentoFiscalCloseUp(); };
    cbModeloDocumentoFiscal->OnExit = [this](ui::Component&) { cbModeloDocumentoFiscalCloseUp(); };
    rotulo(TabNP, "lbl_especie_np", "Espécie", 266, 8, 60);
    edt_especie_np = edit(TabNP, "edt_especie_np", "ESPECIE", 266, 24, 60);
    edt_especie_np->SetEnabled(false);
    rotulo(TabNP, "lbl_chave_np", "Chave de Acesso", 8, 52, 120);
    edt_chave_np = edit(TabNP, "edt_chave_np", "CHAVE_ACESSO", 8, 68, 360);
    rotulo(TabNP, "lbl_numero_np", "Número", 376, 52, 90);
    edt_numero_np = edit(TabNP, "edt_numero_np", "NUMERO_DOCUMENTO", 376, 68, 90);
    edt_numero_np->SetMaxLength(9);
    rotulo(TabNP, "lbl_serie_np", "Série / Sub-Série", 474, 52, 110);
    edt_serie_np = edit(TabNP, "edt_serie_np", "SERIE", 474, 68, 60);
    edt_serie_np->SetCharCase(ui::ecUpperCase);
    rotulo(TabNP, "lbl_pecuarista_np", "Pecuarista", 8, 96);
    edt_pecuarista_np = edit(TabNP, "edt_pecuarista_np", "CODIGO_ENTIDADE", 8, 112, 90);
    b_pecuarista_np = botao(TabNP, "b_pecuarista_np", 100, 112);
    edt_nome_pecuarista_np = edit(TabNP, "edt_nome_pecuarista_np", "CLIENTE_FORNECEDOR", 130, 112, 360);
    edt_nome_pecuarista_np->SetReadOnly(true);
    rotulo(TabNP, "lbl_propriedade_np", "Propriedade Rural", 8, 140);
    edt_propriedade_np = edit(TabNP, "edt_propriedade_np", "NP_ID_PROPRIEDADE_RURAL", 8, 156, 90);
    b_propriedade_np = botao(TabNP, "b_propriedade_np", 100, 156);
    edt_desc_propriedade_np = edit(TabNP, "edt_desc_propriedade_np", "DESC_PROPRIEDADE_RURAL", 130, 156, 360);
    edt_desc_propriedade_np->SetReadOnly(true);
    rotulo(TabNP, "lbl_data_emissao_np", "Data Emissão", 8, 184);
    // The producer note's emission is a date, no time.
    edtDataEmissaoNP = new ui::DBDateEdit(this, QStringLiteral("edtDataEmissaoNP"), TabNP);
    edtDataEmissaoNP->SetBounds(8, 200, 90, 21);
    edtDataEmissaoNP->SetDataSource(documentos);
    edtDataEmissaoNP->SetDataField(QStringLiteral("DATA_EMISSAO"));

    // CT-e
    rotulo(TabCTe, "lbl_cte", "CT-e", 8, 8);
    edtNumeroCTe = edit(TabCTe, "edtNumeroCTe", "ID_CTE", 8, 24, 100);
    b_cte = botao(TabCTe, "b_cte", 110, 24);
    rotulo(TabCTe, "lbl_especie_cte", "Espécie", 8, 52, 60);
    edt_especie_cte = edit(TabCTe, "edt_especie_cte", "ESPECIE", 8, 68, 60);
    rotulo(TabCTe, "lbl_serie_cte", "Série", 76, 52, 50);
    edt_serie_cte = edit(TabCTe, "edt_serie_cte", "SERIE", 76, 68, 50);
    rotulo(TabCTe, "lbl_chave_cte", "Chave de Acesso", 134, 52);
    edt_chave_cte = edit(TabCTe, "edt_chave_cte", "CHAVE_ACESSO", 134, 68, 340);
    rotulo(TabCTe, "lbl_data_emissao_cte", "Data Emissão", 8, 96);
    edt_data_emissao_cte = edit(TabCTe, "edt_data_emissao_cte", "DATA_EMISSAO", 8, 112, 90);
    for (ui::DBEdit* e : {edt_especie_cte, edt_serie_cte, edt_chave_cte}) {
        e->SetEnabled(false);
        Cinza(e, true);
    }
    edtNumeroCTe->OnEnter = [this](ui::Component&) { edtNumeroCTeEnter(); };
    edtNumeroCTe->OnExit = [this](ui::Component&) { edtNumeroCTeExit(); };

    edt_pecuarista_np->OnEnter = [this](ui::Component&) { edt_pecuarista_npEnter(); };
    edt_pecuarista_np->OnExit = [this](ui::Component&) { edt_pecuarista_npExit(); };
    edt_propriedade_np->OnExit = [this](ui::Component&) { edt_propriedade_npExit(); };
    b_cnpj_ne->OnClick = [this](ui::Component& s) { b_cnpj_neClick(s); };
    b_romaneio_ns->OnClick = [this](ui::Component& s) { b_romaneio_nsClick(s); };
    b_numero_nota_ns->OnClick = [this](ui::Component& s) { b_numero_nota_nsClick(s); };
    b_pecuarista_np->OnClick = [this](ui::Component& s) { b_pecuarista_npClick(s); };
    b_propriedade_np->OnClick = [this](ui::Component& s) { b_propriedade_npClick(s); };
    b_cte->OnClick = [this](ui::Component& s) { b_cteClick(s); };
    // F3 in a field opens its lookup.
    for (auto [e, b] : std::initializer_list<std::pair<ui::DBEdit*, ui::SpeedButton*>>{
             {edt_cnpj_ne, b_cnpj_ne}, {edt_numero_nota_ne, b_numero_nota_ne}, {edt_romaneio_ns, b_romaneio_ns},
             {edt_numero_nota_ns, b_numero_nota_ns}, {edt_pecuarista_np, b_pecuarista_np},
             {edt_propriedade_np, b_propriedade_np}, {edtNumeroCTe, b_cte}, {edt_fornecedor_rg, b_fornecedor_rg},
             {edt_nota_rg, b_nota_rg}, {edt_recebimento_rg, b_recebimento_rg}})
        e->OnKeyDown = [b](ui::Control&, int& key, ui::TShiftState) {
            // 114 is the key code of F3. Testing Enabled keeps the keyboard in line with the
            // mouse: when FormShow or edt_nota_rgExit disables a lookup button, F3 in its field
            // does nothing either. The lambda copies the button pointer, because the loop variable
            // is gone by the time a key arrives.
            if (key == 114 && b->Enabled()) b->Click();
        };
    // The tabs share row fields, so values entered for one kind of document must not survive as
    // data of another kind.
    pc_Notas->OnChange = [this](ui::Component&) { limparCampos(); };
}

TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::~TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo() = default;

data::Dataset& TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Linha() const {
    return *MainTable;
}

// The callers dereference the returned pointer at once, so the name must be a field of the dataset
// behind MainTable, including descriptive ones such as DESC_PROPRIEDADE_RURAL.
data::Field* TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Campo(const char* nome) const {
    return MainTable->FieldByName(QLatin1String(nome));
}

// Changes the colour and nothing else. To lock a control, call SetEnabled(false) as well; to
// unlock it, undo both, or an editable field will keep looking grey.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::Cinza(ui::Control* c, bool cinza) {
    c->SetColor(cinza ? ui::clMenu : ui::clWindow);
}

// Runs when the form is shown and again from B_NovoClick after a new row is started, so it has to
// undo locks set for an earlier row. The work goes in three steps: the row's state and relations
// choose tabs and locks, the header's type then narrows the tabs to one, and finally the focus is
// placed.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    // Rows that name no kind of document are listed by no one: the save leaves none behind.
    OnCommit = [](short) {
        // The note's key is read when the commit happens, not when the handler is set. The delete
        // covers the rows of the whole note, so a row must have TIPO filled by then to be kept.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "DELETE FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND TIPO IS NULL"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q.ExecSQL();
    };
    vPecuaristaOld = 0;
    // Hiding every tab first lets the branches below simply show what they need, without caring
    // what a previous run left visible.
    for (ui::TabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe}) t->SetTabVisible(false);
    // Any state other than dsEdit is treated as a new row, and the branch for new rows clears
    // fields. An existing row must therefore already be in edit state when the form is shown.
    const bool alterando = Linha().State() == data::dsEdit;
    // Null and zero both count as "no relation", so a row that stores 0 in one of these keys is
    // treated like one that never had it.
    const auto tem = [this](const char* c) { return !Campo(c)->IsNull() && Campo(c)->AsFloat() != 0; };
    if (alterando) {
        // A tab is chosen only when exactly one of the three relations is present. With
        // ID_NOTA_FISCAL_PRODUTOR = 812 and the other two null, np alone is true and the cattle
        // receipt tab opens. With none or two of them set, the chain falls through to the NP test
        // on the header's type.
        const bool np = tem("ID_NOTA_FISCAL_PRODUTOR"), ns = tem("NOTA_SAIDA_RELACIONADA"),
                   ne = tem("NOTA_ENTRADA_RELACIONADA");
        if (np && !ns && !ne) {
            TabNFP->SetTabVisible(true);
            pc_Notas->SetActivePage(TabNFP);
            B_Grava->SetEnabled(true);
            B_Novo->SetEnabled(true);
        } else if (ns && !np && !ne) {
            ts_nota_saida->SetTabVisible(true);
            pc_Notas->SetActivePage(ts_nota_saida);
            // A saved relation to an outgoing note is shown for viewing: saving, adding, both key
            // fields and both lookups are switched off together.
            B_Grava->SetEnabled(false);
            B_Novo->SetEnabled(false);
            for (ui::Control* c : std::initializer_list<ui::Control*>{edt_romaneio_ns, edt_numero_nota_ns}) {
                c->SetEnabled(false);
                Cinza(c, true);
            }
            b_romaneio_ns->SetEnabled(false);
            b_numero_nota_ns->SetEnabled(false);
        } else if (ne && !np && !ns) {
            ts_nota_entrada->SetTabVisible(true);
            pc_Notas->SetActivePage(ts_nota_entrada);
            // The participant and note number of a saved relation are locked, but edt_valor_rateio
            // is not touched, so the apportioned value can still be changed when it is visible.
            B_Novo->SetEnabled(false);
            for (ui::Control* c : std::initializer_list<ui::Control*>{edt_cnpj_ne, edt_numero_nota_ne}) {
                c->SetEnabled(false);
                Cinza(c, true);
            }
            b_cnpj_ne->SetEnabled(false);
            b_numero_nota_ne->SetEnabled(false);
        } else if (TipoNota() == QLatin1String("NP")) {
            TabNP->SetTabVisible(true);
            pc_Notas->SetActivePage(TabNP);
            B_Grava->SetEnabled(true);
            B_Novo->SetEnabled(true);
        }
    } else {
        // Restores the controls that the edit branch may have disabled while the form showed an
        // earlier row. A control newly locked in that branch needs its counterpart here, or it
        // stays locked on the next new row.
        for (ui::TabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP}) t->SetTabVisible(true);
        B_Grava->SetEnabled(true);
        B_Novo->SetEnabled(true);
        for (ui::Control* c : std::initializer_list<ui::Control*>{edt_cnpj_ne, edt_numero_nota_ne, edt_romaneio_ns,
                                                                  edt_numero_nota_ns, edt_valor_rateio}) {
            c->SetEnabled(true);
            Cinza(c, false);
        }
        for (ui::SpeedButton* b : {b_cnpj_ne, b_numero_nota_ne, b_romaneio_ns, b_numero_nota_ns}) b->SetEnabled(true);
        for (const char* c : {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO",
                              "CODIGO_FORNECEDOR", "SERIE", "CHAVE_ACESSO", "ESPECIE"})
            Campo(c)->Clear();
    }
    // The header's type has the last word on the tabs. For a new row with type NS, the branch
    // above has just shown three tabs, and the loop further down leaves only ts_nota_saida
    // visible. If the type matches nothing, so stays null and the earlier choice stands.
    const QString tipo = TipoNota();
    ui::TabSheet* so = nullptr;
    if (tipo == QLatin1String("NE")) {
        so = ts_nota_entrada;
        // The apportioned value and its label appear only when the header has RATEIO_MANUAL equal
        // to 1; otherwise both are hidden, so the field cannot be filled from here.
        const bool rateio = CampoNota("RATEIO_MANUAL")->AsInteger() == 1;
        edt_valor_rateio->SetVisible(rateio);
        lbl_valor_rateio->SetVisible(rateio);
    } else if (tipo == QLatin1String("NS")) {
        so = ts_nota_saida;
    } else if (tipo == QLatin1String("RG")) {
        so = TabNFP;
    } else if (tipo == QLatin1String("NP")) {
        so = TabNP;
        // The lookup combo takes its descriptions from this query, so it has to be open before the
        // tab is used. Closing it first makes the code repeatable when FormShow runs again.
        Q_modeloDocumentoFiscal.Close();
        Q_modeloDocumentoFiscal.Open();
        vPecuaristaOld = 0;
        if (!alterando) {
            // The date comes from DataHoraServidor with the time forced to midnight, because this
            // field is meant to be a pure date. The defaults must agree with each other: model 4,
            // species NFP and a locked access key are the same state that
            // cbModeloDocumentoFiscalCloseUp produces for 4, and that handler is not called here.
            Campo("DATA_EMISSAO")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
            Campo("ESPECIE")->SetAsString(QStringLiteral("NFP"));
            Campo("NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(4);
            edt_chave_np->SetEnabled(false);
            Cinza(edt_chave_np, true);
        } else {
            // For a saved row the species tells whether the key may be edited: "NFe" enables the
            // field and gives it the window colour, while "NFP", "NF" or "GTA" leave it locked and
            // grey.
            const bool nfe = Campo("ESPECIE")->AsString() == QLatin1String("NFe");
            edt_chave_np->SetEnabled(nfe);
            Cinza(edt_chave_np, !nfe);
            if (Linha().State() == data::dsBrowse) Linha().Edit();
        }
    } else if (tipo == QLatin1String("CT")) {
        so = TabCTe;
    }
    if (so) {
        for (ui::TabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe}) t->SetTabVisible(t == so);
        pc_Notas->SetActivePage(so);
    }
    // The three candidates sit on three different tabs, so the first one able to take the focus is
    // the one on the tab in view. On the producer note and CT-e tabs there is no candidate, and
    // the focus is left alone.
    for (ui::Control* c : std::initializer_list<ui::Control*>{edt_cnpj_ne, edt_romaneio_ns, edt_fornecedor_rg}) {
        if (c->CanFocus()) {
            c->SetFocus();
            break;
        }
    }
}

// Empties what the tabs share, including descriptive fields that are shown beside the codes;
// clearing a code without its description would leave a name with nothing behind it.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::limparCampos() {
    for (const char* c : {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
                          "SERIE", "CHAVE_ACESSO", "ESPECIE", "ID_RECEBIMENTO_GADO", "DESCRICAO_FORNECEDOR",
                          "DESCRICAO_NOTA", "VALOR_FRETE", "CLIENTE_FORNECEDOR", "DATA_ENTRADA", "ID_CTE"})
        Campo(c)->Clear();
    // These keys are not shown in any control, so a leftover would go unnoticed. If
    // nota_entrada_relacionada kept an old key, edt_numero_nota_neExit would load that note into
    // the row again even with the number left empty.
    nota_entrada_relacionada = QVariant();
    nota_saida_relacionada = QVariant();
}

// Saves the current row and starts another. The focus is moved first, so that the control being
// edited is left and its value reaches the row before Grava. Novo has to come before FormShow,
// because FormShow reads the dataset's state to decide between editing and inserting.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_NovoClick(ui::Component& sender) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{edt_cnpj_ne, edt_romaneio_ns, edt_fornecedor_rg}) {
        if (c->CanFocus()) {
            c->SetFocus();
            break;
        }
    }
    ExecutaOnExit();
    Grava();
    // When the form is meant to close after saving, it stops here; going on would open a new row
    // that nobody is going to fill.
    if (fecharAposGravar) {
        Close();
        return;
    }
    Novo();
    FormShow(sender);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_GravaClick(ui::Component& sender) {
    // The key is taken before the inherited save, so the delete below does not depend on where the
    // header dataset stands afterwards.
    const QVariant nota = CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value();
    TF_DetailGrid5::B_GravaClick(sender);
    if (TipoNota() == QLatin1String("NS")) {
        // The row that carried a loading list names no outgoing note of its own.
        data::Query q(&Data_Base());
        // NVL makes null and 0 equivalent, so rows of either form are removed. The condition
        // covers every row of this note and is valid just for type NS: for the other types a
        // missing outgoing note is normal, and the same delete would remove their rows.
        q.SQL().SetText(QStringLiteral(
            "DELETE FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS\n"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND NVL(NOTA_SAIDA_RELACIONADA, 0) = 0"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
        q.ExecSQL();
        // The delete is issued after the inherited save has finished, so it is committed on its
        // own here.
        Data_Base().CommitAtOnce({});
    }
}

// Common path of most lookup buttons. return_field is the position, counted from 1, of the column
// to bring back: in b_numero_nota_neClick 5 is "Sequencial", the fifth column. sql_busca and
// result are members, and Exit handlers read result to learn that a choice was made. A null result
// means that nothing was picked, and then the bound field is cleared and no Exit handler runs.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_pesquisaClick(ui::DBEdit* edt_resultado,
                                                                          const QString& sql,
                                                                          const ValoresPesquisa& valores,
                                                                          int return_field, ui::Component& sender) {
    sql_busca = sql;
    result = QVariant();
    F_PesquisaGlobal2->Open(sql_busca, valores, return_field, result, pgWordSearch, 1, 1);
    data::Field* f = Campo(edt_resultado->DataField().toLatin1().constData());
    // The row must be in edit or insert state before a field is written, and it may still be
    // merely browsed when a button is clicked. This comes before both branches because clearing is
    // a write too.
    if (Linha().State() == data::dsBrowse) Linha().Edit();
    if (!result.isNull()) {
        f->SetValue(result);
        // The caller's sender is handed over unchanged. edt_numero_nota_nsExit relies on it to
        // recognise its button and to treat result as a key.
        if (edt_resultado->OnExit) edt_resultado->OnExit(sender);
    } else {
        f->Clear();
    }
}

// Nota Entrada

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_cnpj_neEnter() {
    cgc_anterior = edt_cnpj_ne->Text();
    result = QVariant();
}

// Does nothing when the text is unchanged. Otherwise the note data is cleared first, because the
// note belonged to the previous participant, and then the name is looked up. An unknown CGC leaves
// the name empty without a message.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_cnpj_neExit() {
    cgc_atual = edt_cnpj_ne->Text();
    if (cgc_atual == cgc_anterior) return;
    for (const char* c : {"CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"})
        Campo(c)->Clear();
    if (cgc_atual.trimmed().isEmpty()) return;
    data::Query q(&Data_Base());
    // The participant may be a client or a supplier, hence the union. A CGC present in both tables
    // returns two rows, and the first one fetched supplies the name.
    q.SQL().SetText(QStringLiteral(
        "SELECT RAZAO_SOCIAL FROM VELDA_FIN.CLIENTE WHERE CGC = :cgc\n"
        "UNION ALL SELECT RAZAO_SOCIAL FROM VELDA_MAT.FORNECEDOR WHERE CGC = :cgc"));
    q.ParamByName(QStringLiteral("cgc"))->SetAsString(cgc_atual.trimmed());
    q.Open();
    if (!q.IsEmpty()) Campo("CLIENTE_FORNECEDOR")->SetAsString(q.Fields(0)->AsString());
}

// Resetting result here is what lets the exit tell a typed number, which must be searched, from a
// note picked in the lookup, which already has its key.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neEnter() {
    result = QVariant();
    seq_anterior = edt_numero_nota_ne->Text();
}

namespace {

// Incoming notes of the typed participant other than this one, not cancelled or refused and not yet related.
const char* kNotasEntradaDisponiveis =
    "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    " WHERE NVL(N.SITUACAO, ' ') NOT IN ('R', 'C')\n"
    "   AND N.SEQUENCIAL_NOTA_ENTRADA <> :nota\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
    "                    WHERE D.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
    "                      AND D.NOTA_ENTRADA_RELACIONADA = N.SEQUENCIAL_NOTA_ENTRADA)\n";

}  // namespace

// An empty CGC is sent as null, which switches the participant filter off and lists the notes of
// everyone. The fifth column, the note's key, is what comes back, and b_pesquisaClick places it in
// NUMERO_DOCUMENTO for a moment. Picking note 1520 with key 88041 puts 88041 in the field until
// the Exit handler replaces it with 1520.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_neClick(ui::Component& sender) {
    const QString sql = QStringLiteral(
        "SELECT N.NOTA_ENTRADA \"Número Documento\", N.SERIE \"Série\", N.ESPECIE \"Espécie\",\n"
        "       NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) \"Fornecedor/Cliente\", N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\",\n"
        "       N.DATA_ENTRADA \"Data\"\n") +
                        QLatin1String(kNotasEntradaDisponiveis) +
                        QStringLiteral("   AND (:cgc IS NULL OR C.CGC = :cgc OR F.CGC = :cgc)");
    const QString cgc = edt_cnpj_ne->Text().trimmed();
    b_pesquisaClick(edt_numero_nota_ne, sql,
                    {{QStringLiteral("nota"), CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value()},
                     {QStringLiteral("cgc"), cgc.isEmpty() ? QVariant() : QVariant(cgc)}},
                    5, sender);
}

// Works in two stages: find the key of the related note, then load its data by that key. A picked
// note arrives with its key in result and skips the first stage; a typed number is searched within
// the participant's notes.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neExit() {
    seq_atual = edt_numero_nota_ne->Text();
    if (result.isNull() && !seq_atual.trimmed().isEmpty()) {
        data::Query q(&Data_Base(), QStringLiteral("Q_BuscaNota"));
        // Unlike the lookup, this search requires the CGC to match, since a number alone does not
        // identify a note. If the participant has several notes with the number, for instance in
        // different series, the ordering makes the one with the lowest key win.
        q.SQL().SetText(QStringLiteral("SELECT N.SEQUENCIAL_NOTA_ENTRADA\n") +
                        QLatin1String(kNotasEntradaDisponiveis) +
                        QStringLiteral("   AND N.NOTA_ENTRADA = :numero AND (C.CGC = :cgc OR F.CGC = :cgc)\n"
                                       " ORDER BY N.SEQUENCIAL_NOTA_ENTRADA"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q.ParamByName(QStringLiteral("numero"))->SetAsString(seq_atual.trimmed());
        q.ParamByName(QStringLiteral("cgc"))->SetAsString(edt_cnpj_ne->Text().trimmed());
        q.Open();
        if (!q.IsEmpty()) result = q.Fields(0)->Value();
    }
    // The available-notes filter leaves out notes already related to this one, so passing through
    // an already saved number finds nothing. Keeping the old key when the text is unchanged and
    // result is null prevents that from wiping a valid relation. A changed number that is not
    // found does set the key to null, and the fields below are cleared.
    if (seq_atual != seq_anterior || !result.isNull()) nota_entrada_relacionada = result;
    if (!nota_entrada_relacionada.isNull()) {
        data::Query q(&Data_Base());
        // Supplier data is preferred over client data through NVL. The electronic note is an outer
        // join, so a related note without one still loads, just with an empty access key. The CGC
        // goes back into CODIGO_FORNECEDOR, which fills in the participant when the note was
        // picked with that field empty.
        q.SQL().SetText(QStringLiteral(
            "SELECT NVL(F.CGC, C.CGC) CGC, NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) RAZAO_SOCIAL, N.NOTA_ENTRADA, N.SERIE,\n"
            "       N.ESPECIE, NF.CHAVE_ACESSO, N.DATA_ENTRADA\n"
            "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
            "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
            "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota"));
        q.ParamByName(QStringLiteral("nota"))->SetValue(nota_entrada_relacionada);
        q.Open();
        if (!q.IsEmpty()) {
            Campo("CODIGO_FORNECEDOR")->SetAsString(q.FieldByName(QStringLiteral("CGC"))->AsString());
            Campo("CLIENTE_FORNECEDOR")->SetAsString(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
            Campo("NUMERO_DOCUMENTO")->SetValue(q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->Value());
            Campo("SERIE")->SetValue(q.FieldByName(QStringLiteral("SERIE"))->Value());
            Campo("ESPECIE")->SetValue(q.FieldByName(QStringLiteral("ESPECIE"))->Value());
            Campo("CHAVE_ACESSO")->SetValue(q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->Value());
            Campo("DATA_ENTRADA")->SetValue(q.FieldByName(QStringLiteral("DATA_ENTRADA"))->Value());
            return;
        }
    }
    // Reached when there is no related note or its key no longer finds a row. The typed number is
    // left as it is, while data that described another note is removed.
    for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"}) Campo(c)->Clear();
}

// Nota Saída

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneio_nsEnter() {
    rom_anterior = edt_romaneio_ns->Text();
}

// Checks the loading list against the header's supplier each time the field is left with something
// in it, even when the text is unchanged. An empty field is accepted, since the list is optional
// when searching for an outgoing note.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneio_nsExit() {
    rom_atual = edt_romaneio_ns->Text().trimmed();
    if (rom_atual.isEmpty()) return;
    // Carried by the note's supplier, or holding an outgoing note sent to it.
    data::Query q(&Data_Base());
    // Identity is normally compared through ID_ENTIDADE. The last OR is a fallback for a client
    // whose entity has no supplier record: client 4512 then matches supplier 4512 by equal codes.
    // If any supplier shares the client's entity, the equal codes are ignored and only the entity
    // counts.
    q.SQL().SetText(QStringLiteral(
        "SELECT 1 FROM VELDA_VEN.ROMANEIO R\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :romaneio\n"
        "   AND (EXISTS (SELECT 1 FROM VELDA_VEN.TRANSPORTADORA T, VELDA_MAT.FORNECEDOR F\n"
        "                 WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "                   AND F.CODIGO_FORNECEDOR = :fornecedor AND T.ID_ENTIDADE = F.ID_ENTIDADE)\n"
        "        OR EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA S, VELDA_FIN.CLIENTE C, VELDA_MAT.FORNECEDOR F\n"
        "                    WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "                      AND C.CODIGO_CLIENTE = S.CODIGO_CLIENTE AND F.CODIGO_FORNECEDOR = :fornecedor\n"
        "                      AND (C.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "                           OR (NOT EXISTS (SELECT 1 FROM VELDA_MAT.FORNECEDOR F2\n"
        "                                            WHERE F2.ID_ENTIDADE = C.ID_ENTIDADE)\n"
        "                               AND C.CODIGO_CLIENTE = F.CODIGO_FORNECEDOR))))"));
    q.ParamByName(QStringLiteral("romaneio"))->SetAsString(rom_atual);
    q.ParamByName(QStringLiteral("fornecedor"))->SetValue(CampoNota("CODIGO_FORNECEDOR")->Value());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("O Romaneio informado não foi transportado pela transportadora informada na nota") +
                           QStringLiteral("\r\n") +
                           QStringLiteral("ou não possue nenhum nota saída para o fornecedor informado na nota! Por "
                                          "Favor verifique!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        // The field is cleared and focused before Abort, because nothing after Abort in this
        // handler runs.
        Campo("SEQUENCIAL_ROMANEIO")->Clear();
        edt_romaneio_ns->SetFocus();
        rtl::Abort();
    }
    // rom_atual was trimmed above, so the stored text is trimmed as well; otherwise "310 " and
    // "310" would count as a change and clear a note that still belongs to the list.
    if (rom_atual != rom_anterior.trimmed())
        for (const char* c : {"NUMERO_DOCUMENTO", "CLIENTE_FORNECEDOR", "SERIE", "ESPECIE"}) Campo(c)->Clear();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsEnter() {
    seq_anterior = edt_numero_nota_ns->Text();
}

// One handler for two kinds of input. When the sender is the lookup button, result is the key of
// the picked note; in any other case result is overwritten with the typed number, so an older pick
// cannot leak in. Coming from the button, the unchanged-text test is skipped, because a choice has
// to be loaded even if the text matches the stored one.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsExit(ui::Component* sender) {
    seq_atual = edt_numero_nota_ns->Text();
    const bool doBotao = sender == b_numero_nota_ns;
    if (seq_atual == seq_anterior && !doBotao) return;
    if (!doBotao) result = seq_atual.trimmed().isEmpty() ? QVariant() : QVariant(seq_atual.trimmed());
    if (result.isNull()) {
        for (const char* c : {"SERIE", "ESPECIE", "CLIENTE_FORNECEDOR"}) Campo(c)->Clear();
        return;
    }
    const QString romaneio = edt_romaneio_ns->Text().trimmed();
    data::Query q(&Data_Base());
    // porChave selects the column that valor is compared with: 1 with 88041 looks for
    // SEQUENCIAL_NOTA_SAIDA, 0 with 1520 looks for NOTA_SAIDA. With a loading list given, the note
    // must be on it or on a list whose master it is. Without one, the note's list must be carried
    // by the supplier or contain a note to the supplier's entity. When a number repeats, the
    // lowest key wins.
    q.SQL().SetText(QStringLiteral(
        "SELECT S.SEQUENCIAL_NOTA_SAIDA, S.NOTA_SAIDA, S.SEQUENCIAL_ROMANEIO, S.SERIE, S.ESPECIE, C.RAZAO_SOCIAL,\n"
        "       NF.CHAVE_ACESSO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA S\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
        " WHERE ((:porChave = 1 AND S.SEQUENCIAL_NOTA_SAIDA = :valor) OR (:porChave = 0 AND S.NOTA_SAIDA = :valor))\n"
        "   AND ((:romaneio IS NOT NULL AND (S.SEQUENCIAL_ROMANEIO = :romaneio OR R.SEQUENCIAL_ROMANEIO_MESTRE = :romaneio))\n"
        "        OR (:romaneio IS NULL AND (\n"
        "            EXISTS (SELECT 1 FROM VELDA_VEN.TRANSPORTADORA T, VELDA_MAT.FORNECEDOR F\n"
        "                     WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "                       AND F.CODIGO_FORNECEDOR = :fornecedor AND T.ID_ENTIDADE = F.ID_ENTIDADE)\n"
        "            OR EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA S2, VELDA_FIN.CLIENTE C2, VELDA_MAT.FORNECEDOR F\n"
        "                        WHERE S2.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
        "                          AND C2.CODIGO_CLIENTE = S2.CODIGO_CLIENTE AND F.CODIGO_FORNECEDOR = :fornecedor\n"
        "                          AND C2.ID_ENTIDADE = F.ID_ENTIDADE))))\n"
        " ORDER BY S.SEQUENCIAL_NOTA_SAIDA"));
    q.ParamByName(QStringLiteral("porChave"))->SetAsInteger(doBotao ? 1 : 0);
    q.ParamByName(QStringLiteral("valor"))->SetValue(result);
    q.ParamByName(QStringLiteral("romaneio"))->SetValue(romaneio.isEmpty() ? QVariant() : QVariant(romaneio));
    q.ParamByName(QStringLiteral("fornecedor"))->SetValue(CampoNota("CODIGO_FORNECEDOR")->Value());
    q.Open();
    if (q.IsEmpty()) return;
    nota_saida_relacionada = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // The list is written back because it may differ from what was typed, or have been empty. If
    // 300 is a master and the note is on its child 305, the field changes from 300 to 305.
    Campo("SEQUENCIAL_ROMANEIO")->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    Campo("NUMERO_DOCUMENTO")->SetValue(q.FieldByName(QStringLiteral("NOTA_SAIDA"))->Value());
    Campo("SERIE")->SetValue(q.FieldByName(QStringLiteral("SERIE"))->Value());
    Campo("ESPECIE")->SetValue(q.FieldByName(QStringLiteral("ESPECIE"))->Value());
    Campo("CHAVE_ACESSO")->SetValue(q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->Value());
    Campo("CLIENTE_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    // Stores the number now displayed, so that leaving the field later without a change returns
    // early and does not run the search again.
    seq_anterior = q.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString();
}

// Nota Fiscal Produtor

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::cbModeloDocumentoFiscalCloseUp() {
    if (Linha().State() == data::dsBrowse) Linha().Edit();
    const int modelo = Campo("NP_MODELO_DOCUMENTO_FISCAL")->AsInteger();
    if (modelo == 5) {
        edt_chave_np->SetEnabled(true);
        Cinza(edt_chave_np, false);
        Campo("ESPECIE")->SetAsString(QStringLiteral("NFe"));
        // Moves straight to the key, the next thing to fill for this model. CanFocus guards the
        // call, since the handler can also run when the field is unable to take the focus.
        if (edt_chave_np->CanFocus()) edt_chave_np->SetFocus();
        return;
    }
    Campo("CHAVE_ACESSO")->Clear();
    edt_chave_np->SetEnabled(false);
    Cinza(edt_chave_np, true);
    // Model 6 becomes NF and 7 becomes GTA. Everything else, which covers 1, 4 and an empty
    // choice, becomes NFP.
    Campo("ESPECIE")->SetAsString(modelo == 6 ? QStringLiteral("NF")
                                  : modelo == 7 ? QStringLiteral("GTA")
                                                : QStringLiteral("NFP"));
}

// CT-e

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeEnter() {
    seq_anterior = edtNumeroCTe->Text();
}

// Fills the row from the CT-e typed or picked. The CT-e must involve the header's supplier or,
// when there is no supplier, its client; that participant's name is what CLIENTE_FORNECEDOR shows.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeExit() {
    seq_atual = edtNumeroCTe->Text();
    if (seq_atual == seq_anterior) return;
    if (!seq_atual.trimmed().isEmpty()) {
        const double fornecedor = CampoNota("CODIGO_FORNECEDOR")->AsFloat();
        const double cliente = CampoNota("CODIGO_CLIENTE")->AsFloat();
        data::Query q(&Data_Base());
        // The entity may take part in any of the five roles, so one parameter is tested against
        // five columns. The two tables are not joined by a column: both are tied to :entidade. The
        // NOT EXISTS refuses a CT-e used by another incoming note, while the <> lets one already
        // related to this note be found again.
        q.SQL().SetText(QStringLiteral(
            "SELECT E.RAZAO_SOCIAL, C.NUMERO_DOCUMENTO, C.SERIE, C.ESPECIE, C.CHAVE_ACESSO, C.DATA_EMISSAO\n"
            "  FROM VELDA_FIS.CTE C, VELDA_VEN.ENTIDADE E\n"
            " WHERE C.ID_CTE = :cte AND C.SITUACAO = 'A' AND E.ID_ENTIDADE = :entidade\n"
            "   AND :entidade IN (C.ID_EMITENTE, C.ID_ENTIDADE_REMETENTE, C.ID_ENTIDADE_DESTINATARIO,\n"
            "                C.ID_ENTIDADE_TOMADOR, C.ID_ENTIDADE_EXPEDIDOR)\n"
            "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
            "                    WHERE D.ID_CTE = C.ID_CTE AND D.SEQUENCIAL_NOTA_ENTRADA <> :nota)"));
        // The supplier takes precedence over the client. Zero remains when the header has neither,
        // and a failed lookup that returns null is also sent as 0 below, so the parameter always
        // has a value.
        QVariant entidade = 0;
        if (fornecedor > 0)
            entidade = BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                       QStringLiteral("CODIGO_FORNECEDOR"), fornecedor);
        else if (cliente > 0)
            entidade = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
                                       QStringLiteral("CODIGO_CLIENTE"), cliente);
        q.ParamByName(QStringLiteral("cte"))->SetAsString(seq_atual.trimmed());
        q.ParamByName(QStringLiteral("entidade"))->SetValue(entidade.isNull() ? QVariant(0) : entidade);
        q.ParamByName(QStringLiteral("nota"))->SetValue(CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q.Open();
        if (!q.IsEmpty()) {
            Campo("CLIENTE_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
            // One loop is enough because the query returns columns with the same names as the
            // row's fields; renaming one side breaks the copy.
            for (const char* c : {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO"})
                Campo(c)->SetValue(q.FieldByName(QLatin1String(c))->Value());
            // The commit handler set in FormShow deletes rows whose TIPO is null, so filling it
            // here is what keeps a CT-e row from being removed.
            Campo("TIPO")->SetAsString(QStringLiteral("C"));
        }
        return;
    }
    // Emptying the number also clears TIPO, so the row once again counts as naming no document and
    // falls under the delete made at commit.
    for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO"}) Campo(c)->Clear();
}

// Lookups

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_cnpj_neClick(ui::Component& sender) {
    const QString antes = edt_cnpj_ne->Text();
    sql_busca = QStringLiteral(
        "SELECT RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\", CODIGO \"Código\" FROM (\n"
        "SELECT C.RAZAO_SOCIAL, C.CGC, C.CODIGO_CLIENTE CODIGO FROM VELDA_FIN.CLIENTE C\n"
        " WHERE EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE)\n"
        "UNION ALL\n"
        "SELECT F.RAZAO_SOCIAL, F.CGC, F.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR F\n"
        " WHERE EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR))");
    result = QVariant();
    F_PesquisaGlobal2->Open(sql_busca, 2, result, pgWordSearch, 1, 1);
    if (result.isNull()) return;  // the field stays as it was
    if (Linha().State() == data::dsBrowse) Linha().Edit();
    // The Exit handler is called directly, perhaps without a recent Enter, so the earlier text is
    // supplied by hand. Picking another participant then clears the old note, and picking the same
    // one changes nothing.
    cgc_anterior = antes;
    Campo("CODIGO_FORNECEDOR")->SetValue(result);
    edt_cnpj_neExit();
    (void)sender;
}

// Offers the lists carried by the header's supplier or holding a note to its entity, newest first.
// Both conditions are also accepted by edt_romaneio_nsExit, which runs right after the choice, so
// a picked list is not refused there.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_romaneio_nsClick(ui::Component& sender) {
    const QString sql = QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(R.DATA) \"Data\",\n"
        "       R.PLACA_VEICULO || ' / ' || R.UF_PLACA \"Placa / U.F.\"\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        " WHERE EXISTS (SELECT 1 FROM VELDA_VEN.TRANSPORTADORA T, VELDA_MAT.FORNECEDOR F\n"
        "                WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "                  AND F.CODIGO_FORNECEDOR = :fornecedor AND T.ID_ENTIDADE = F.ID_ENTIDADE)\n"
        "    OR EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA S, VELDA_FIN.CLIENTE C, VELDA_MAT.FORNECEDOR F\n"
        "                WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
        "                  AND F.CODIGO_FORNECEDOR = :fornecedor AND C.ID_ENTIDADE = F.ID_ENTIDADE)\n"
        " ORDER BY R.DATA DESC, R.SEQUENCIAL_ROMANEIO DESC");
    b_pesquisaClick(edt_romaneio_ns, sql, {{QStringLiteral("fornecedor"), CampoNota("CODIGO_FORNECEDOR")->Value()}}, 1,
                    sender);
}

// Lists outgoing notes that are not in status R or C and not yet related to this note. An empty
// loading list becomes null, which switches from filtering by list, master included, to filtering
// by the header's supplier. The sixth column, the note's key, is returned.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_nsClick(ui::Component& sender) {
    const QString romaneio = edt_romaneio_ns->Text().trimmed();
    const QString sql = QStringLiteral(
        "SELECT S.NOTA_SAIDA \"Número Documento\", C.RAZAO_SOCIAL \"Cliente\", S.SEQUENCIAL_ROMANEIO \"Romaneio\",\n"
        "       S.SERIE \"Série\", S.ESPECIE \"Espécie\", S.SEQUENCIAL_NOTA_SAIDA \"Sequencial\"\n"
        "  FROM VELDA_MAT.NOTA_SAIDA S\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO\n"
        " WHERE NVL(S.SITUACAO, ' ') NOT IN ('R', 'C')\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
        "                      AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA)\n"
        "   AND ((:romaneio IS NOT NULL AND (S.SEQUENCIAL_ROMANEIO = :romaneio OR R.SEQUENCIAL_ROMANEIO_MESTRE = :romaneio))\n"
        "        OR (:romaneio IS NULL AND (\n"
        "            EXISTS (SELECT 1 FROM VELDA_VEN.TRANSPORTADORA T, VELDA_MAT.FORNECEDOR F\n"
        "                     WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "                       AND F.CODIGO_FORNECEDOR = :fornecedor AND T.ID_ENTIDADE = F.ID_ENTIDADE)\n"
        "            OR EXISTS (SELECT 1 FROM VELDA_MAT.FORNECEDOR F\n"
        "                        WHERE F.CODIGO_FORNECEDOR = :fornecedor AND C.ID_ENTIDADE = F.ID_ENTIDADE))))");
    // The button itself is passed as sender, whoever triggered the click. edt_numero_nota_nsExit
    // compares that address; with another sender it would take the key in the field for a typed
    // note number.
    b_pesquisaClick(edt_numero_nota_ns, sql,
                    {{QStringLiteral("nota"), CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value()},
                     {QStringLiteral("romaneio"), romaneio.isEmpty() ? QVariant() : QVariant(romaneio)},
                     {QStringLiteral("fornecedor"), CampoNota("CODIGO_FORNECEDOR")->Value()}},
                    6, *b_numero_nota_ns);
    (void)sender;
}

namespace {

// Entities holding the breeder type.
const char* kPecuaristas =
    "  FROM VELDA_VEN.ENTIDADE E\n"
    " WHERE EXISTS (SELECT 1 FROM VELDA_VEN.RELACIONAMENTO_ENTIDADE R\n"
    "                 JOIN VELDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
    "                WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5)\n";

}  // namespace

// Keeps the code held before editing, so that the exit can tell whether the breeder changed and a
// property should be suggested.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_pecuarista_npEnter() {
    vPecuaristaOld = Campo("CODIGO_ENTIDADE")->AsFloat();
}

// Cancelling leaves the current breeder untouched. After a choice the Exit handler is called
// directly to validate it and to fill the name and the internal id.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_pecuarista_npClick(ui::Component& sender) {
    result = QVariant();
    sql_busca = QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Entidade\", E.RAZAO_SOCIAL \"Nome\", E.CPF_CNPJ \"CPF/CNPJ\"\n") +
                QLatin1String(kPecuaristas);
    F_PesquisaGlobal2->Open(sql_busca, 1, result, pgWordSearch, 3, 2);
    if (result.isNull()) return;
    if (Linha().State() == data::dsBrowse) Linha().Edit();
    Campo("CODIGO_ENTIDADE")->SetValue(result);
    edt_pecuarista_npExit();
    (void)sender;
}

// Turns the visible CODIGO_ENTIDADE into a name and into NP_ID_ENTIDADE, a different number that
// the property lookups filter by. The query accepts only entities with the breeder type, so an
// existing entity of another type is rejected with the same message as an unknown code.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_pecuarista_npExit() {
    const double codigo = Campo("CODIGO_ENTIDADE")->AsFloat();
    if (codigo == 0) {
        Campo("CLIENTE_FORNECEDOR")->Clear();
        return;
    }
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT E.RAZAO_SOCIAL, E.ID_ENTIDADE\n") + QLatin1String(kPecuaristas) +
                    QStringLiteral("   AND E.CODIGO_ENTIDADE = :codigo"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(Campo("CODIGO_ENTIDADE")->Value());
    q.Open();
    if (!q.IsEmpty()) {
        Campo("CLIENTE_FORNECEDOR")->SetValue(q.Fields(0)->Value());
        Campo("NP_ID_ENTIDADE")->SetValue(q.Fields(1)->Value());
    } else {
        ui::MessageDlg(QStringLiteral("O Código selecionado não é um pecuarista válido! "), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        if (edt_pecuarista_np->CanFocus()) edt_pecuarista_np->SetFocus();
        Campo("CLIENTE_FORNECEDOR")->Clear();
    }
    // A property is suggested only for a row being inserted, with a valid breeder and a changed
    // code. On a new row going from 0 to 57 the search runs; leaving the field again with 57, or
    // editing a saved row, keeps the property already chosen.
    if (Linha().State() != data::dsInsert || codigo == vPecuaristaOld || q.IsEmpty()) return;
    data::Query p(&Data_Base());
    p.SQL().SetText(QStringLiteral("SELECT ID_PROPRIEDADE_RURAL, DESCRICAO FROM VELDA_PEC.PROPRIEDADE_RURAL\n"
                                   " WHERE ID_ENTIDADE = :entidade ORDER BY ID_PROPRIEDADE_RURAL"));
    p.ParamByName(QStringLiteral("entidade"))->SetValue(q.Fields(1)->Value());
    p.Open();
    // With several properties, the one with the lowest id is taken; the user can replace it
    // through the property lookup.
    if (!p.IsEmpty()) {
        Campo("NP_ID_PROPRIEDADE_RURAL")->SetValue(p.Fields(0)->Value());
        Campo("DESC_PROPRIEDADE_RURAL")->SetValue(p.Fields(1)->Value());
        return;
    }
    ui::MessageDlg(QStringLiteral("Não existe Propriedade Rural cadastrada para o Pecuarista! "), ui::mtInformation,
                   ui::MsgDlgButtons{ui::mbOK});
    if (edt_pecuarista_np->CanFocus()) edt_pecuarista_np->SetFocus();
    // A breeder without a property cannot complete the row, so the name and both property fields
    // are emptied, while the code stays visible for correction.
    for (const char* c : {"CLIENTE_FORNECEDOR", "DESC_PROPRIEDADE_RURAL", "NP_ID_PROPRIEDADE_RURAL"}) Campo(c)->Clear();
}

// Shows the properties of the breeder in NP_ID_ENTIDADE, which edt_pecuarista_npExit fills. Until
// a breeder has been accepted that value is null, the comparison matches nothing and the list
// comes up empty.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_propriedade_npClick(ui::Component& sender) {
    result = QVariant();
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT ID_PROPRIEDADE_RURAL \"Propriedade Rural\", INSCRICAO_PRODUTOR \"Inscrição Produtor\",\n"
                       "       CEP \"Cep\", CNPJ \"CNPJ\", ENDERECO || ' ' || NUMERO \"Endereço\", TELEFONE \"Telefone\"\n"
                       "  FROM VELDA_PEC.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = :entidade"),
        {{QStringLiteral("entidade"), Campo("NP_ID_ENTIDADE")->Value()}}, 1, result, pgWordSearch, 3, 2);
    if (result.isNull()) return;
    if (Linha().State() == data::dsBrowse) Linha().Edit();
    Campo("NP_ID_PROPRIEDADE_RURAL")->SetValue(result);
    edt_propriedade_npExit();
    (void)sender;
}

// Searches by property and breeder together, so an id that belongs to someone else's property gets
// no description.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_propriedade_npExit() {
    if (Campo("NP_ID_PROPRIEDADE_RURAL")->IsNull()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM VELDA_PEC.PROPRIEDADE_RURAL\n"
                                   " WHERE ID_PROPRIEDADE_RURAL = :propriedade AND ID_ENTIDADE = :entidade"));
    q.ParamByName(QStringLiteral("propriedade"))->SetValue(Campo("NP_ID_PROPRIEDADE_RURAL")->Value());
    q.ParamByName(QStringLiteral("entidade"))->SetValue(Campo("NP_ID_ENTIDADE")->Value());
    q.Open();
    if (q.IsEmpty())
        Campo("DESC_PROPRIEDADE_RURAL")->Clear();
    else
        Campo("DESC_PROPRIEDADE_RURAL")->SetValue(q.Fields(0)->Value());
}

// Resolves the entity and filters just as edtNumeroCTeExit does, so that a CT-e offered here is
// also found when the Exit handler loads it. Change the conditions in both places.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_cteClick(ui::Component& sender) {
    const double fornecedor = CampoNota("CODIGO_FORNECEDOR")->AsFloat();
    const double cliente = CampoNota("CODIGO_CLIENTE")->AsFloat();
    QVariant entidade = 0;
    if (fornecedor > 0)
        entidade = BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                   QStringLiteral("CODIGO_FORNECEDOR"), fornecedor);
    else if (cliente > 0)
        entidade = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
                                   QStringLiteral("CODIGO_CLIENTE"), cliente);
    const QString sql = QStringLiteral(
        "SELECT C.ID_CTE \"CTE\", C.NUMERO_DOCUMENTO \"Número Documento\", C.SERIE \"Série\", C.ESPECIE \"Espécie\",\n"
        "       E.RAZAO_SOCIAL \"Fornecedor/Cliente\", C.DATA_EMISSAO \"Data Emissão\", C.CHAVE_ACESSO \"Chave Acesso\"\n"
        "  FROM VELDA_FIS.CTE C, VELDA_VEN.ENTIDADE E\n"
        " WHERE C.SITUACAO = 'A' AND E.ID_ENTIDADE = :entidade\n"
        "   AND :entidade IN (C.ID_EMITENTE, C.ID_ENTIDADE_REMETENTE, C.ID_ENTIDADE_DESTINATARIO,\n"
        "                     C.ID_ENTIDADE_TOMADOR, C.ID_ENTIDADE_EXPEDIDOR)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "                    WHERE D.ID_CTE = C.ID_CTE AND D.SEQUENCIAL_NOTA_ENTRADA <> :nota)");
    // seq_anterior is shared with the note number fields of two other tabs, so it may hold an
    // unrelated value. Storing the current text here makes the Exit handler compare the pick with
    // what this field showed before.
    seq_anterior = edtNumeroCTe->Text();
    b_pesquisaClick(edtNumeroCTe, sql,
                    {{QStringLiteral("entidade"), entidade.isNull() ? QVariant(0) : entidade},
                     {QStringLiteral("nota"), CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value()}},
                    1, sender);
}

// Recebimento de Gado

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_fornecedor_rgClick(ui::Component& sender) {
    b_pesquisaClick(edt_fornecedor_rg,
                    QStringLiteral("SELECT CODIGO \"Código\", RAZAO_SOCIAL \"Razão Social\", FANTASIA \"Fantasia\" FROM (\n"
                                   "SELECT 0 CODIGO, '<Todos>' RAZAO_SOCIAL, CAST(NULL AS VARCHAR2(100)) FANTASIA FROM DUAL\n"
                                   "UNION ALL\n"
                                   "SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA FROM VELDA_MAT.FORNECEDOR)\n"
                                   " ORDER BY 1"),
                    {}, 1, sender);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_rgExit() {
    const QString codigo = Campo("CODIGO_FORNECEDOR")->AsString().trimmed();
    if (!codigo.isEmpty() && codigo != QLatin1String("0")) {
        Campo("DESCRICAO_FORNECEDOR")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"),
                                                                QStringLiteral("RAZAO_SOCIAL"),
                                                                QStringLiteral("CODIGO_FORNECEDOR"), codigo));
        return;
    }
    Campo("CODIGO_FORNECEDOR")->SetAsString(QStringLiteral("0"));
    Campo("DESCRICAO_FORNECEDOR")->SetAsString(QStringLiteral("<Todos>"));
}

// The filters work independently: supplier 0 or empty means everyone, and an empty receipt means
// any receipt. With supplier 0 and receipt 73, it lists the notes whose purchase order has receipt
// 73. The receipt is tested with EXISTS and not joined, so a note is not repeated when its order
// has several receipts.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_nota_rgClick(ui::Component& sender) {
    const QString fornecedor = Campo("CODIGO_FORNECEDOR")->AsString().trimmed();
    const QString recebimento = edt_recebimento_rg->Text().trimmed();
    b_pesquisaClick(
        edt_nota_rg,
        QStringLiteral(
            "SELECT N.ID_NOTA_FISCAL_PRODUTOR \"Código\", N.NUMERO_NOTA \"Número\", TRUNC(N.DATA_EMISSAO) \"Data\",\n"
            "       N.ESPECIE \"Espécie\"\n"
            "  FROM VELDA_PEC.NOTA_FISCAL_PRODUTOR N\n"
            "  JOIN VELDA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO\n"
            " WHERE O.TIPO_FRETE = 'C'\n"
            "   AND EXISTS (SELECT 1 FROM VELDA_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
            "                  AND (:recebimento IS NULL OR R.ID_RECEBIMENTO_GADO = :recebimento))\n"
            "   AND (NVL(:fornecedor, 0) = 0 OR EXISTS (SELECT 1 FROM VELDA_MAT.FORNECEDOR F\n"
            "         WHERE F.CODIGO_FORNECEDOR = :fornecedor AND F.ID_ENTIDADE = N.ID_ENTIDADE))\n"
            "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
            "                      AND D.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR)\n"
            " ORDER BY N.DATA_EMISSAO DESC"),
        {{QStringLiteral("fornecedor"), fornecedor.isEmpty() ? QVariant() : QVariant(fornecedor)},
         {QStringLiteral("recebimento"), recebimento.isEmpty() ? QVariant() : QVariant(recebimento)},
         {QStringLiteral("nota"), CampoNota("SEQUENCIAL_NOTA_ENTRADA")->Value()}},
        1, sender);
}

// Loads the picked or typed producer note. The receipt is an outer join through the purchase
// order: a note without one still loads, with a freight of 0, and with several receipts the rows
// come ordered by id and the first is read.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_nota_rgExit() {
    if (Campo("ID_NOTA_FISCAL_PRODUTOR")->IsNull()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL_PRODUTOR, N.NUMERO_NOTA || ' - ' || TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') DESCRICAO,\n"
        "       N.SERIE, NVL(N.VALOR_TOTAL, 0) VALOR_TOTAL, R.ID_RECEBIMENTO_GADO, NVL(R.VALOR_FRETE, 0) VALOR_FRETE\n"
        "  FROM VELDA_PEC.NOTA_FISCAL_PRODUTOR N\n"
        "  LEFT JOIN VELDA_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO\n"
        " WHERE N.ID_NOTA_FISCAL_PRODUTOR = :nota ORDER BY R.ID_RECEBIMENTO_GADO"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Campo("ID_NOTA_FISCAL_PRODUTOR")->Value());
    q.Open();
    if (q.IsEmpty()) return;
    Campo("DESCRICAO_NOTA")->SetValue(q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    Campo("SERIE")->SetValue(q.FieldByName(QStringLiteral("SERIE"))->Value());
    Campo("VALOR_TOTAL")->SetValue(q.FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
    Campo("VALOR_FRETE")->SetValue(q.FieldByName(QStringLiteral("VALOR_FRETE"))->Value());
    // Series and value now come from the producer note, so they are locked against typing.
    for (ui::Control* c : std::initializer_list<ui::Control*>{edt_serie_rg, edt_valor_rg}) {
        c->SetEnabled(false);
        Cinza(c, true);
    }
    // A receipt the user has already chosen is kept; only an empty field takes the one found
    // through the note's order.
    if (Campo("ID_RECEBIMENTO_GADO")->IsNull())
        Campo("ID_RECEBIMENTO_GADO")->SetValue(q.FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->Value());
    // Once a note is loaded its receipt is taken as settled. Disabling the button also disables F3
    // in that field, because the key handler checks it.
    b_recebimento_rg->SetEnabled(false);
}

// The reverse of b_nota_rgClick: with a note in the row, it lists the receipts of that note's
// purchase order, and without one the null parameter opens the list to every order that has a
// producer note and passes the freight type filter.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_recebimento_rgClick(ui::Component& sender) {
    const QVariant nota = Campo("ID_NOTA_FISCAL_PRODUTOR")->Value();
    b_pesquisaClick(
        edt_recebimento_rg,
        QStringLiteral(
            "SELECT R.ID_RECEBIMENTO_GADO \"Código\", R.DATA_EMISSAO \"Data Emissão\", R.VALOR_FRETE \"Valor\"\n"
            "  FROM VELDA_PEC.RECEBIMENTO_GADO R\n"
            "  JOIN VELDA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
            " WHERE O.TIPO_FRETE = 'C'\n"
            "   AND EXISTS (SELECT 1 FROM VELDA_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
            "                  AND (:nota IS NULL OR N.ID_NOTA_FISCAL_PRODUTOR = :nota))\n"
            " ORDER BY R.ID_RECEBIMENTO_GADO DESC"),
        {{QStringLiteral("nota"), nota}}, 1, sender);
}

// Replaces the freight with that of the receipt now in the row, overwriting the amount
// edt_nota_rgExit may have put there. The arguments of BuscaValorCampo are the table, the column
// to return, the key column and the key value, in that order.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_recebimento_rgExit() {
    if (Campo("ID_RECEBIMENTO_GADO")->IsNull()) return;
    Campo("VALOR_FRETE")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_pec.RECEBIMENTO_GADO"),
                                                   QStringLiteral("VALOR_FRETE"), QStringLiteral("ID_RECEBIMENTO_GADO"),
                                                   Campo("ID_RECEBIMENTO_GADO")->Value()));
}
