/*
 * Edits one transported invoice of a freight bill, over the row that the detail form's
 * DS_Frete_CTRC_Nota supplies. The model chosen in the radio group decides between two panels on
 * the same spot, and within the NFe panel a check box decides between the company's own note and a
 * third party's. Own notes are linked by search or by typed number, and both ways end in
 * DBEdit1Exit, which writes the link and the access key. Switching the model during an edit
 * empties the note's fields, and closing the form makes the detail form reopen its notes.
 */
#include "logistics/freight/U_Frete_CTRC_Nota.h"

#include <algorithm>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

// Builds the controls in code and binds them to the detail form's data source. The form keeps
// plain pointers to detalhe and its source, so detalhe has to outlive it.
TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe, QStringLiteral("F_Frete_CTRC_Nota")), detalhe_(detalhe) {
    SetCaption(QStringLiteral("Frete CTRC - Notas Fiscais Transportadas"));
    SetClientWidth(560);
    SetClientHeight(200);
    data::DataSource* ds = &detalhe->DS_Frete_CTRC_Nota;

    Panel_Corpo = new ui::Panel(this, QStringLiteral("Panel_Corpo"), this);
    Panel_Corpo->SetAlign(ui::alClient);
    Panel_Corpo->SetBevelOuter(ui::bvNone);
    // The panels made here span the form's full width of 560, so only their top and height vary.
    auto painel = [this](const QString& nome, ui::Control* pai, int top, int altura) {
        auto* p = new ui::Panel(this, nome, pai);
        p->SetBounds(0, top, 560, altura);
        p->SetBevelOuter(ui::bvNone);
        return p;
    };
    panelTipoNota = painel(QStringLiteral("panelTipoNota"), Panel_Corpo, 0, 57);
    cxRadioEspecie = new ui::DBRadioGroup(this, QStringLiteral("cxRadioEspecie"), panelTipoNota);
    cxRadioEspecie->SetCaption(QStringLiteral("  Espécie  "));
    cxRadioEspecie->SetItems({QStringLiteral("NFe"), QStringLiteral("NF Modelo 1A")});
    // Values pair with the items by position: NFe stores "55" and NF Modelo 1A stores "1A". The
    // layout code tests for index 1, so reordering the items would show the wrong panel.
    cxRadioEspecie->SetValues({QStringLiteral("55"), QStringLiteral("1A")});
    cxRadioEspecie->SetColumns(2);
    cxRadioEspecie->SetBounds(8, 4, 300, 46);
    cxRadioEspecie->Bind(ds, QStringLiteral("MODELO_NF"));

    auto edit = [this, ds](const QString& nome, ui::Control* pai, const QString& campo) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->Bind(ds, campo);
        return e;
    };
    // Sets the caption but keeps the label's own width, which the field loop below reads to size
    // the edit under it.
    auto rotulo = [this](const QString& nome, ui::Control* pai, const QString& caption, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(caption);
        l->SetBounds(x, y, l->Width(), 15);
        return l;
    };

    // Shares top 57 with panelNF; Dispoe shows one and hides the other.
    panelNFe = painel(QStringLiteral("panelNFe"), Panel_Corpo, 57, 100);
    checkNotaPropria = new ui::DBCheckBox(this, QStringLiteral("checkNotaPropria"), panelNFe);
    checkNotaPropria->SetCaption(QStringLiteral("Nota Fiscal Própria"));
    checkNotaPropria->SetValueChecked(QStringLiteral("1"));
    checkNotaPropria->SetValueUnchecked(QStringLiteral("0"));
    checkNotaPropria->Bind(ds, QStringLiteral("NOTA_FISCAL_PROPRIA"));
    checkNotaPropria->SetBounds(8, 4, 160, 19);
    panelPropria = painel(QStringLiteral("panelPropria"), panelNFe, 25, 70);
    rotulo(QStringLiteral("Label_NotaSaida"), panelPropria, QStringLiteral("Nota Saída"), 8, 2);
    // Bound to the same field as DBEdit4 in the other layout, so a number entered in one is the
    // number of the other.
    DBEdit1 = edit(QStringLiteral("DBEdit1"), panelPropria, QStringLiteral("NUMERO_DOCUMENTO"));
    DBEdit1->SetBounds(8, 18, 90, 21);
    b_nota_saida = new ui::SpeedButton(this, QStringLiteral("b_nota_saida"), panelPropria);
    b_nota_saida->SetCaption(QStringLiteral("..."));
    b_nota_saida->SetBounds(99, 18, 21, 21);
    // Shows the access key of the linked note. It is a plain label with no binding, so FormShow
    // and DBEdit1Exit have to set its caption. With automatic sizing off it keeps its 420 width
    // even while empty.
    Label46 = new ui::Label(this, QStringLiteral("Label46"), panelPropria);
    Label46->SetAutoSize(false);
    Label46->SetBounds(128, 21, 420, 15);
    Label46->SetFontColor(ui::clNavy);
    Label46->SetFontStyle(ui::FontStyles(ui::fsBold));
    panelTerceiro = painel(QStringLiteral("panelTerceiro"), panelNFe, 25, 70);
    rotulo(QStringLiteral("Label_Chave"), panelTerceiro, QStringLiteral("Chave Acesso NFe"), 8, 2);
    // The third party's key is typed into CHAVE_ACESSO_NFE, a different field from the
    // CHAVE_ACESSO that the lookup of own notes fills.
    DBEdit2 = edit(QStringLiteral("DBEdit2"), panelTerceiro, QStringLiteral("CHAVE_ACESSO_NFE"));
    DBEdit2->SetBounds(8, 18, 330, 21);
    panelTerceiro->SetVisible(false);

    panelNF = painel(QStringLiteral("panelNF"), Panel_Corpo, 57, 200);
    panelNF->SetVisible(false);
    // One row of the field table. edit points to the form's member pointer, so the loop can store
    // the new control there.
    struct Campo {
        ui::DBEdit** edit;
        const char* nome;
        const char* campo;
        const char* caption;
        int x, y, largura;
    };
    const Campo campos[] = {
        {&DBEdit12, "DBEdit12", "CODIGO_NATUREZA_OPERACAO", "CFOP", 112, 2, 60},
        {&DBEdit3, "DBEdit3", "SERIE", "Série", 180, 2, 50},
        {&DBEdit4, "DBEdit4", "NUMERO_DOCUMENTO", "Documento", 238, 2, 90},
        {&DBEdit6, "DBEdit6", "BASE_CALCULO_ICMS", "BC Cálculo ICMS", 8, 46, 120},
        {&DBEdit7, "DBEdit7", "VALOR_ICMS", "ICMS", 136, 46, 100},
        {&DBEdit8, "DBEdit8", "BASE_CALCULO_ICMS_ST", "BC Cálculo ICMS ST", 244, 46, 120},
        {&DBEdit9, "DBEdit9", "VALOR_ICMS_ST", "ICMS ST", 372, 46, 100},
        {&DBEdit10, "DBEdit10", "VALOR_PRODUTOS", "Total Produtos", 8, 90, 120},
        {&DBEdit11, "DBEdit11", "VALOR_TOTAL_NF", "Total NF", 136, 90, 120},
    };
    rotulo(QStringLiteral("Label_DataEmissao"), panelNF, QStringLiteral("Data Emissão"), 8, 2);
    cxDBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("cxDBDateEdit1"), panelNF);
    cxDBDateEdit1->SetBounds(8, 18, 96, 21);
    cxDBDateEdit1->Bind(ds, QStringLiteral("DATA_EMISSAO"));
    // Lays out a caption with its edit 16 below: a row with y at 46 puts the edit at 62, ending at
    // 83, before the next row at 90. The edit takes the larger of the table's width and the
    // caption's, so a wide caption does not stick out past it.
    for (const Campo& c : campos) {
        auto* l = rotulo(QStringLiteral("Label_") + QString::fromLatin1(c.nome), panelNF,
                         QString::fromUtf8(c.caption), c.x, c.y);
        *c.edit = edit(QString::fromLatin1(c.nome), panelNF, QString::fromLatin1(c.campo));
        (*c.edit)->SetBounds(c.x, c.y + 16, std::max(c.largura, l->Width()), 21);
    }

    // Handlers are attached last, once the panels and edits they touch exist.
    cxRadioEspecie->OnClick = [this](ui::Component& s) { cxDBRadioGroup1PropertiesChange(s); };
    checkNotaPropria->OnClick = [this](ui::Component& s) { checkNotaPropriaPropertiesChange(s); };
    b_nota_saida->OnClick = [this](ui::Component& s) { b_nota_saidaClick(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    FirstTabField = cxRadioEspecie;
}

// Both panels sit at top 25 inside panelNFe, so exactly one may be visible. Only visibility and
// position change; no field is written.
void TF_Frete_CTRC_Nota::DispoePropria() {
    const bool propria = checkNotaPropria->Checked();
    panelPropria->SetVisible(propria);
    panelTerceiro->SetTop(25);
    panelTerceiro->SetVisible(!propria);
}

// Switches panel and form height together: panelNF ends at 257 and needs the 300 height, while
// panelNFe ends at 157 and fits in 200. Only the NFe branch goes on to DispoePropria, as the
// panels it arranges lie inside panelNFe.
void TF_Frete_CTRC_Nota::Dispoe(bool modelo1A) {
    if (modelo1A) {
        SetClientHeight(300);
        panelNF->SetTop(57);
        panelNF->SetVisible(true);
        panelNFe->SetVisible(false);
    } else {
        SetClientHeight(200);
        panelNFe->SetTop(57);
        panelNFe->SetVisible(true);
        panelNF->SetVisible(false);
        DispoePropria();
    }
}

// Fits the layout to the row as it stands without clearing anything, unlike a change of model. An
// index other than 1 gives the NFe layout.
void TF_Frete_CTRC_Nota::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    Dispoe(cxRadioEspecie->ItemIndex() == 1);
    Label46->SetCaption(MainTable ? MainTable->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()
                                  : QString());
}

void TF_Frete_CTRC_Nota::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    // The base class runs first and can refuse the close by setting caNone; the form then stays
    // open and the notes are not reopened.
    if (action == ui::caNone) return;
    detalhe_->AbreNotas();
}

void TF_Frete_CTRC_Nota::cxDBRadioGroup1PropertiesChange(ui::Component&) {
    // The group also follows the rows the notes list loads; only the model of the row being edited
    // empties its fields.
    if (!detalhe::EmEdicao(MainTable)) return;
    // Layout first, then the clearing, which writes to the row and therefore depends on the edit
    // test above.
    Dispoe(cxRadioEspecie->ItemIndex() == 1);
    LimparCampos();
}

// Needs no edit test, since it changes the layout and writes no field.
void TF_Frete_CTRC_Nota::checkNotaPropriaPropertiesChange(ui::Component&) {
    DispoePropria();
}

// Empties the fields typed in either layout. MODELO_NF stays out of the list, because clearing it
// would undo the choice that triggered the call, and NOTA_FISCAL_PROPRIA keeps its value too.
void TF_Frete_CTRC_Nota::LimparCampos() {
    for (const char* c : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "CHAVE_ACESSO_NFE",
                          "SERIE", "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST",
                          "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
        MainTable->FieldByName(QString::fromLatin1(c))->Clear();
}

void TF_Frete_CTRC_Nota::b_nota_saidaClick(ui::Component&) {
    // The company's own authorised NF-e only: a bill carries notes of the list's company.
    QVariant r;
    F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT NF.NUMERO_DOCUMENTO \"Nota Saida\", NF.SERIE \"Série\", NF.DATA_EMISSAO \"Data "
            "Emissão\",\n"
            "       NF.CHAVE_ACESSO \"Chave de Acesso\", NS.SEQUENCIAL_NOTA_SAIDA \"Sequencial\"\n"
            "  FROM VELDA_NFE.NOTA_FISCAL NF\n"
            "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
            " WHERE (NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO = 2) AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        ValoresPesquisa{{QStringLiteral("CODIGO_EMPRESA"), detalhe_->Lista()->EmpresaEscolhida()}}, 5, r,
        pgWordSearch, 1, 2);
    // A null result means no note was picked, and the row stays as it was.
    if (r.isNull()) return;
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(r);
    QVariant numero;
    // The search hands back the note's key, so its number is fetched separately for the bound
    // field.
    BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_SAIDA"), QStringLiteral("NOTA_SAIDA"),
                    QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), numero, r);
    MainTable->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetValue(numero);
    // Runs the exit handler by hand to fill the access key and the label. It works from the text
    // of DBEdit1, so the number has to be set before this call.
    DBEdit1Exit(*DBEdit1);
}

void TF_Frete_CTRC_Nota::DBEdit1Exit(ui::Component&) {
    // The number typed links the company's NF-e with that number (first by series), or nothing.
    bool numerico = false;
    // Surrounding spaces are ignored. Empty text or something like "12a" is not numeric, so the
    // query is skipped and both values stay null.
    const qlonglong numero = DBEdit1->Text().trimmed().toLongLong(&numerico);
    QVariant sequencial, chave;
    if (numerico) {
        data::Query q(&Data_Base());
        q.SQL().SetText(
            QStringLiteral("SELECT NS.SEQUENCIAL_NOTA_SAIDA, NF.CHAVE_ACESSO FROM VELDA_NFE.NOTA_FISCAL NF\n"
                           "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                           " WHERE NF.NUMERO_DOCUMENTO = :NUMERO AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                           " ORDER BY NF.SERIE, NS.SEQUENCIAL_NOTA_SAIDA"));
        q.ParamByName(QStringLiteral("NUMERO"))->SetValue(numero);
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(detalhe_->Lista()->EmpresaEscolhida());
        q.Open();
        if (!q.IsEmpty()) {
            // Fields are read by position and must follow the order of the SELECT list: key first,
            // access key second.
            sequencial = q.Fields(0)->Value();
            chave = q.Fields(1)->Value();
        }
    }
    // Written even when nothing was found, so a number without a match clears the former link and
    // key instead of leaving those of another note.
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(sequencial);
    MainTable->FieldByName(QStringLiteral("CHAVE_ACESSO"))->SetValue(chave);
    Label46->SetCaption(chave.toString());
}
