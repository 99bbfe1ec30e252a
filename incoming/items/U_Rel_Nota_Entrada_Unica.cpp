#include "incoming/items/U_Rel_Nota_Entrada_Unica.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_Preview.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/items/U_Relatorio_Nota_Entrada_Unica.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_Rel_Nota_Entrada_Unica* F_Rel_Nota_Entrada_Unica = nullptr;

TF_Rel_Nota_Entrada_Unica::TF_Rel_Nota_Entrada_Unica(ui::Component* owner)
    : TF_Print_Form(owner, QStringLiteral("F_Rel_Nota_Entrada_Unica")),
      BuscaEmpresa(&Data_Base(), QStringLiteral("BuscaEmpresa")) {
    SetCaption(QStringLiteral("Nota de Entrada"));
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetClientWidth(470);
    SetClientHeight(200);
    BuscaEmpresa.SQL().SetText(
        QStringLiteral("SELECT CODIGO_EMPRESA, SUBSTR(RAZAO_SOCIAL, 1, 40) RAZAO_SOCIAL\n"
                       "  FROM VELDA_FIS.EMPRESA\n"
                       " WHERE CODIGO_EMPRESA = :CodEmpresa"));

    auto edita = [](ui::Component* owner, ui::WinControl* pai, const QString& nome, int left, int top,
                    int width, bool somenteLeitura) {
        auto* e = new ui::Edit(owner, nome, pai);
        e->SetBounds(left, top, width, 24);
        if (somenteLeitura) {
            e->SetReadOnly(true);
            e->SetColor(ui::clMenu);
            e->SetTabStop(false);
        }
        return e;
    };
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Nota de Entrada"));
    Label1->SetBounds(12, 52, Label1->Width(), 16);
    NotaEntrada = edita(this, this, QStringLiteral("NotaEntrada"), 12, 70, 120, true);

    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral("Empresa"));
    GroupBox1->SetBounds(12, 104, 446, 88);
    Label2 = new ui::Label(this, QStringLiteral("Label2"), GroupBox1);
    Label2->SetCaption(QStringLiteral("&Origem"));
    Label2->SetBounds(10, 26, 56, 16);
    EmpresaOrigemID = edita(this, GroupBox1, QStringLiteral("EmpresaOrigemID"), 70, 22, 60, true);
    EmpresaOrigemNome = edita(this, GroupBox1, QStringLiteral("EmpresaOrigemNome"), 160, 22, 276, true);
    Label3 = new ui::Label(this, QStringLiteral("Label3"), GroupBox1);
    Label3->SetCaption(QStringLiteral("&Destino"));
    Label3->SetBounds(10, 58, 56, 16);
    EmpresaDestinoID = edita(this, GroupBox1, QStringLiteral("EmpresaDestinoID"), 70, 54, 60, false);
    BtnPesquisaEmpresaDestino =
        new ui::SpeedButton(this, QStringLiteral("BtnPesquisaEmpresaDestino"), GroupBox1);
    BtnPesquisaEmpresaDestino->SetBounds(132, 54, 24, 24);
    BtnPesquisaEmpresaDestino->SetCaption(QStringLiteral("..."));
    BtnPesquisaEmpresaDestino->SetHint(QStringLiteral("Pesquisa Empresas"));
    BtnPesquisaEmpresaDestino->SetShowHint(true);
    EmpresaDestinoNome = edita(this, GroupBox1, QStringLiteral("EmpresaDestinoNome"), 160, 54, 276, true);
    Label2->SetFocusControl(EmpresaOrigemID);
    Label3->SetFocusControl(EmpresaDestinoID);

    BtnPesquisaEmpresaDestino->OnClick = [this](ui::Component& s) { BtnPesquisaEmpresaDestinoClick(s); };
    EmpresaDestinoID->OnExit = [this](ui::Component& s) { EmpresaDestinoIDExit(s); };
    EmpresaDestinoID->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) BtnPesquisaEmpresaDestino->Click();
    };
    // Both buttons run the same handler; the sender tells preview from print.
    B_Visualiza->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    F_Rel_Nota_Entrada_Unica = this;
    Create();
}

TF_Rel_Nota_Entrada_Unica::~TF_Rel_Nota_Entrada_Unica() {
    if (F_Rel_Nota_Entrada_Unica == this) F_Rel_Nota_Entrada_Unica = nullptr;
}

void TF_Rel_Nota_Entrada_Unica::FormShow(ui::Component& sender) {
    TF_Print_Form::FormShow(sender);
    data::Query* nota = F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->MainTable : nullptr;
    if (!nota || !nota->Active()) return;
    NotaEntrada->SetText(nota->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString());
    EmpresaOrigemID->SetText(nota->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString());
    EmpresaOrigemNome->SetText(nota->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString());
}

void TF_Rel_Nota_Entrada_Unica::BtnPesquisaEmpresaDestinoClick(ui::Component&) {
    if (EmpresaDestinoID->Enabled() && EmpresaDestinoID->CanFocus()) EmpresaDestinoID->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\"\n"
                       "  FROM VELDA_FIS.EMPRESA"),
        1, codigo, pgWordSearch, 1, 2);
    if (codigo.isNull()) return;
    EmpresaDestinoID->SetText(codigo.toString());
    EmpresaDestinoIDExit(*EmpresaDestinoID);
}

void TF_Rel_Nota_Entrada_Unica::EmpresaDestinoIDExit(ui::Component&) {
    EmpresaDestinoValida = false;
    const QString texto = EmpresaDestinoID->Text().trimmed();
    if (texto.isEmpty()) return;
    BuscaEmpresa.Close();
    BuscaEmpresa.ParamByName(QStringLiteral("CodEmpresa"))->SetAsInteger(rtl::StrToInt(texto));
    BuscaEmpresa.Open();
    EmpresaDestinoNome->SetText(BuscaEmpresa.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    EmpresaDestinoValida = !BuscaEmpresa.IsEmpty();
    BuscaEmpresa.Close();
}

void TF_Rel_Nota_Entrada_Unica::B_VisualizaClick(ui::Component& sender) {
    auto recusa = [this](const QString& texto, ui::TMsgDlgType tipo) {
        ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
        if (EmpresaDestinoID->CanFocus()) EmpresaDestinoID->SetFocus();
        rtl::Abort();
    };
    if (EmpresaDestinoID->Text().trimmed().isEmpty())
        recusa(QStringLiteral("A empresa destino deve ser informada!"), ui::mtError);
    if (!EmpresaDestinoValida)
        recusa(QStringLiteral("A empresa %1 não existe.").arg(EmpresaDestinoID->Text()), ui::mtWarning);

    auto relatorio = std::make_unique<TF_Relatorio_Nota_Entrada_Unica>();
    relatorio->SetEmpresaDestinoID(rtl::StrToInt(EmpresaDestinoID->Text().trimmed()));
    if (&sender == B_Imprime) {
        if (!PrintDialog1->Execute()) return;
        relatorio->PrintToPrinter(PrintDialog1->PrinterName);
    } else {
        auto* previa = new TF_Preview(this);
        previa->Execute(relatorio.get());
        previa->Release();
    }
}

void TF_Rel_Nota_Entrada_Unica::FormKeyPress(ui::Control&, QChar& key) {
    EnterAsTab(key, ui::EnterInMemo::Next);
}
