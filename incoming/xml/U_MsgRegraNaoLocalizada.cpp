/*
 * Builds the message window in code and refills it at each call. The constructor creates the
 * header, the item box and one box per tax; ChamaTela then connects the data, decides which tax
 * boxes show and runs the window modally. The database edits follow the two data sources, whereas
 * the plain edits hold translated or formatted values and have to be written again every time. The
 * tax boxes and the button get their final place in ChamaTela, as it depends on which rules were
 * not found.
 */
#include "incoming/xml/U_MsgRegraNaoLocalizada.h"

#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The client width is this plus 16, which leaves 8 on each side: the boxes run from 8 to 568 in a
// window 576 wide.
constexpr int kLarguraGrupo = 560;
// Height of a box with two lines of fields. The IPI box has one line and uses 56, the item box has
// three and uses 102.
constexpr int kAlturaGrupo = 82;

}  // namespace

// Both data sources start without a data set; ChamaTela takes that as the sign that no caller has
// chosen one.
TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(ui::Component* owner)
    : ui::Form(owner, QStringLiteral("F_MsgRegraNaoLocalizada")),
      dsItem(nullptr, QStringLiteral("dsItem")),
      dsNota(nullptr, QStringLiteral("dsNota")) {
    SetCaption(QStringLiteral("ATENÇÃO"));
    SetBorderStyle(ui::bsSingle);
    SetBorderIcons(ui::biSystemMenu);
    SetPosition(ui::poDesktopCenter);
    SetClientWidth(kLarguraGrupo + 16);

    pnlCabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho"), this);
    pnlCabecalho->SetBounds(0, 0, kLarguraGrupo + 16, 56);
    pnlCabecalho->SetCaption(QString());
    pnlCabecalho->SetColor(ui::clWhite);
    Image1 = new ui::Image(this, QStringLiteral("Image1"), pnlCabecalho);
    Image1->SetBounds(8, 8, 40, 40);
    lblMensagem = new ui::Label(this, QStringLiteral("lblMensagem"), pnlCabecalho);
    lblMensagem->SetCaption(
        QStringLiteral("Não foram localizadas todas as Regras de Impostos necessárias para realizar a "
                       "entrada desse produto."));
    lblMensagem->SetWordWrap(true);
    lblMensagem->SetBounds(56, 8, kLarguraGrupo - 48, 40);
    lblMensagem->SetFontStyle(ui::fsBold);

    auto rotulo = [this](ui::Control* pai, const char* texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, QString(), pai);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    // The edit shows the column of whatever row its data source stands on, so these fields need no
    // code in ChamaTela.
    auto campo = [this](ui::Control* pai, const char* nome, data::DataSource* ds, const char* coluna, int x,
                        int y, int largura) {
        auto* e = new ui::DBEdit(this, QString::fromLatin1(nome), pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, QString::fromLatin1(coluna));
        e->SetReadOnly(true);
        return e;
    };
    // For values that do not come straight from a column: the date without its time and the texts
    // behind numeric codes.
    auto texto = [this](ui::Control* pai, const char* nome, int x, int y, int largura) {
        auto* e = new ui::Edit(this, QString::fromLatin1(nome), pai);
        e->SetBounds(x, y, largura, 21);
        e->SetReadOnly(true);
        return e;
    };
    // The top of 0 is provisional. The item box gets its place just below, the tax boxes get
    // theirs from ChamaTela.
    auto grupo = [this](const char* nome, const char* titulo, int altura) {
        auto* g = new ui::GroupBox(this, QString::fromLatin1(nome), this);
        g->SetCaption(QString::fromUtf8(titulo));
        g->SetBounds(8, 0, kLarguraGrupo, altura);
        g->SetEnabled(false);
        return g;
    };

    gbItem = grupo("gbItem", " Ítem da Nota Entrada ", 102);
    // 56 of header plus a gap of 6, the same gap ChamaTela leaves between the boxes.
    gbItem->SetTop(62);
    rotulo(gbItem, "Produto", 10, 22, 80);
    edtCodigoMaterial = campo(gbItem, "edtCodigoMaterial", &dsItem, "CODIGO_MATERIAL", 96, 19, 70);
    edtNomeMaterial = campo(gbItem, "edtNomeMaterial", &dsItem, "NOME_MATERIAL", 170, 19, 380);
    rotulo(gbItem, "Categoria", 10, 48, 80);
    edtCategoria = campo(gbItem, "edtCategoria", &dsNota, "SEQUENCIAL_CATEGORIA_ENTRADA", 96, 45, 70);
    edtNomeCategoria = campo(gbItem, "edtNomeCategoria", &dsNota, "NOME_CATEGORIA", 170, 45, 380);
    rotulo(gbItem, "Data Entrada", 10, 74, 80);
    edtDataEntrada = texto(gbItem, "edtDataEntrada", 96, 71, 90);

    gbICMS = grupo("gbICMS", " Regra de ICMS não localizada ", kAlturaGrupo);
    rotulo(gbICMS, "UF Origem", 10, 22, 80);
    edtUFOrigem = campo(gbICMS, "edtUFOrigem", &dsNota, "UF_CLIENTE_FORNECEDOR", 96, 19, 40);
    rotulo(gbICMS, "UF Destino", 150, 22, 70);
    edtUFDestino = campo(gbICMS, "edtUFDestino", &dsNota, "UF_EMPRESA", 224, 19, 40);
    rotulo(gbICMS, "NCM", 290, 22, 40);
    edtNCMICMS = campo(gbICMS, "edtNCMICMS", &dsItem, "CODIGO_NCM", 334, 19, 100);
    rotulo(gbICMS, "Natureza", 10, 50, 80);
    // A plain edit despite its name, like DBEdit7 and DBEdit15: the invoice row holds a number,
    // and ChamaTela writes the text for it.
    DBEdit6 = texto(gbICMS, "DBEdit6", 96, 47, 168);
    rotulo(gbICMS, "Enquadramento", 290, 50, 100);
    DBEdit7 = texto(gbICMS, "DBEdit7", 394, 47, 156);

    gbIPI = grupo("gbIPI", " Regra de IPI não localizada ", 56);
    rotulo(gbIPI, "Fornecedor", 10, 22, 80);
    edtFornecedorIPI = campo(gbIPI, "edtFornecedorIPI", &dsNota, "CODIGO_FORNECEDOR", 96, 19, 70);
    edtRazaoIPI = campo(gbIPI, "edtRazaoIPI", &dsNota, "RAZAO_SOCIAL_FORNECEDOR", 170, 19, 230);
    rotulo(gbIPI, "NCM", 410, 22, 30);
    edtNCMIPI = campo(gbIPI, "edtNCMIPI", &dsItem, "CODIGO_NCM", 444, 19, 106);

    gbPISCOFINS = grupo("gbPISCOFINS", " Regra de PIS/COFINS não localizada ", kAlturaGrupo);
    rotulo(gbPISCOFINS, "Fornecedor", 10, 22, 80);
    edtFornecedorPIS = campo(gbPISCOFINS, "edtFornecedorPIS", &dsNota, "CODIGO_FORNECEDOR", 96, 19, 70);
    edtRazaoPIS = campo(gbPISCOFINS, "edtRazaoPIS", &dsNota, "RAZAO_SOCIAL_FORNECEDOR", 170, 19, 230);
    rotulo(gbPISCOFINS, "NCM", 410, 22, 30);
    edtNCMPIS = campo(gbPISCOFINS, "edtNCMPIS", &dsItem, "CODIGO_NCM", 444, 19, 106);
    rotulo(gbPISCOFINS, "Enquadramento", 10, 50, 100);
    DBEdit15 = texto(gbPISCOFINS, "DBEdit15", 114, 47, 150);

    cxButton1 = new ui::Button(this, QStringLiteral("cxButton1"), this);
    cxButton1->SetCaption(QStringLiteral("OK"));
    cxButton1->OnClick = [this](ui::Component& s) { cxButton1Click(s); };
}

// A code outside 1 to 4 gives an empty text. That includes the 0 ChamaTela reads when the invoice
// has no such value.
QString TF_MsgRegraNaoLocalizada::TextoNatureza(int natureza) {
    switch (natureza) {
        case 1:
            return QStringLiteral("Distribuidor");
        case 2:
            return QStringLiteral("Fabricante");
        case 3:
            return QStringLiteral("Operador Logístico");
        case 4:
            return QStringLiteral("Importador");
        default:
            return QString();
    }
}

QString TF_MsgRegraNaoLocalizada::TextoEnquadramento(int enquadramento) {
    switch (enquadramento) {
        case 1:
            return QStringLiteral("Consumidor");
        case 2:
            return QStringLiteral("Simples Nacional");
        default:
            return QString();
    }
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS) {
    // A data set that is already there is kept, so a caller's own choice wins and the one found at
    // the first call serves the later ones. Without the screen the source stays unbound.
    if (!dsItem.DataSet() && F_Nota_Entrada_Detalhe_Item_Novo)
        dsItem.SetDataSet(F_Nota_Entrada_Detalhe_Item_Novo->MainTable);
    if (!dsNota.DataSet() && F_Nota_Entrada_Novo) dsNota.SetDataSet(&F_Nota_Entrada_Novo->Q_Nota_Entrada);
    // With ICMS and PIS/COFINS missing, the first box goes to 62 + 102 + 6 = 170 and the second to
    // 170 + 82 + 6 = 258. The button then lands at 258 + 82 + 6 = 346.
    int topo = gbItem->Top() + gbItem->Height() + 6;
    for (const auto& [grupo, visivel] :
         {std::pair{gbICMS, FaltaICMS}, std::pair{gbIPI, FaltaIPI}, std::pair{gbPISCOFINS, FaltaPISCOFINS}}) {
        grupo->SetVisible(visivel);
        // A hidden box takes no room, so the next visible one moves up into its place.
        if (!visivel) continue;
        grupo->SetTop(topo);
        topo += grupo->Height() + 6;
    }
    // Answers 0 when there is no invoice, when it is closed or when it lacks the column. The two
    // text functions turn that 0 into an empty field.
    auto valor = [this](const char* coluna) {
        const data::Dataset* nota = dsNota.DataSet();
        const data::Field* f =
            nota && nota->Active() ? nota->FindField(QString::fromLatin1(coluna)) : nullptr;
        return f ? f->AsInteger() : 0;
    };
    DBEdit6->SetText(TextoNatureza(valor("NATUREZA_ESTABELECIMENTO")));
    DBEdit7->SetText(TextoEnquadramento(valor("ENQUADRAMENTO")));
    DBEdit15->SetText(DBEdit7->Text());
    const data::Dataset* nota = dsNota.DataSet();
    const data::Field* entrada =
        nota && nota->Active() ? nota->FindField(QStringLiteral("DATA_ENTRADA")) : nullptr;
    edtDataEntrada->SetText(entrada && !entrada->IsNull()
                                ? entrada->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                                : QString());
    // The right edge falls on 568, flush with the boxes. The window ends 8 below the button, hence
    // topo + 25 + 8.
    cxButton1->SetBounds(kLarguraGrupo + 8 - 80, topo, 80, 25);
    SetClientHeight(topo + 33);
    // Returns only after the window is closed, so everything shown has to be set before this call.
    ShowModal();
}

void TF_MsgRegraNaoLocalizada::cxButton1Click(ui::Component&) {
    Close();
}
