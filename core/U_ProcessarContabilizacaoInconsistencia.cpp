/*
 * Lists accounting inconsistencies in a grid and prints the same rows as a report. One query feeds
 * both: the grid through a data source, the report through a pipeline, so the constructor creates
 * the query first and builds the report last. FormCreate prepares the company and period texts,
 * and they reach the report's header only when printing starts. The form is created through a
 * function pointer that is registered during static initialization.
 */
#include "core/U_ProcessarContabilizacaoInconsistencia.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/GridCx.h"

ui::Form* CriaF_ProcessarContabilizacaoInconsistencia(ui::Component* owner) {
    return CriaForm<TF_ProcessarContabilizacaoInconsistencia>(owner);
}

namespace {
// The error dialog finds the report through its hook as soon as the library is loaded.
const bool registrado = [] {
    // The variable exists so that its initializer runs; the useful effect is setting the hook,
    // which lets the dialog create this form without including its class.
    CriaProcessarContabilizacaoInconsistencia = &CriaF_ProcessarContabilizacaoInconsistencia;
    return true;
}();
}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_ProcessarContabilizacaoInconsistencia")) {
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    SetClientWidth(885);
    SetClientHeight(560);
    SetBorderStyle(ui::bsSizeable);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);

    ToolButton1 = new ui::ToolButton(this, QStringLiteral("ToolButton1"), ToolBar1);
    ToolButton1->SetStyle(ui::tbsDivider);
    ToolButton1->SetWidth(8);
    // Places the divider one button width from the left; Arrange lays out the bar once the print
    // button exists too.
    ToolButton1->SetLeft(ToolBar1->ButtonWidth());
    B_Imprime = CriaBotao(this, ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"));
    B_Imprime->SetFlat(true);
    B_Imprime->SetLayout(ui::blGlyphTop);
    ToolBar1->Arrange();

    Q_Inconsistencia_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Inconsistencia"));
    // Both forms of the description are needed: i.* brings the full descricao_erro that the report
    // prints, and the alias descricao holds its first 250 characters for the grid.
    Q_Inconsistencia_->SQL().Add(QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"));
    Q_Inconsistencia_->SQL().Add(QStringLiteral("from VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO i"));
    Q_Inconsistencia_->SQL().Add(QStringLiteral("order by i.data, i.especie"));
    ds_ = std::make_unique<data::DataSource>(Q_Inconsistencia_.get(), QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia = ds_.get();

    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"));
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    const Coluna colunas[] = {{"CODIGO_EMPRESA", "Empresa", 60}, {"DATA", "Data", 80},       {"CHAVE", "Chave", 150},
                              {"ESPECIE", "Espécie", 90},        {"DOCUMENTO", "Documento", 110}, {"DESCRICAO", "Descrição", 360}};
    // Keeps the first column created, which carries the row count in the footer; a column placed
    // before CODIGO_EMPRESA in the table would take the count over.
    ui::GridColumn* empresa = nullptr;
    for (const auto& [campo, titulo, largura] : colunas) {
        ui::GridColumn* coluna = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1") + campo);
        coluna->DataBinding.FieldName = QString::fromLatin1(campo);
        // Titles hold accented letters and are read as UTF-8; the field names are plain ASCII, so
        // Latin-1 is enough for them.
        coluna->Caption = QString::fromUtf8(titulo);
        coluna->Width = largura;
        coluna->HeaderAlignmentHorz = int(ui::taCenter);
        coluna->Options.Editing = false;
        if (!empresa) empresa = coluna;
    }
    cxGrid1DBTableView1->OptionsView.Footer = true;
    cxGrid1DBTableView1->DataController.Summary.AddFooterItem(empresa, ui::skCount, QStringLiteral("Total:,0"));
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Inconsistencia);
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);

    MontaRelatorio();

    B_Imprime->OnClick = [this](ui::Component& s) { B_ImprimeClick(s); };
}

// Defaulted here and not in the class, since deleting through unique_ptr needs the complete query,
// data source and report types, which this file includes.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio() {
    relatorio_ = std::make_unique<report::Report>(QStringLiteral("Relatorio"));
    Relatorio = relatorio_.get();
    Relatorio->Title = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio->Page.Orientation = report::TOrientation::Portrait;

    QFont negrito;
    negrito.setBold(true);
    report::Band& cab = Relatorio->PageHeader;
    cab.Height = 30;
    auto* titulo = cab.Add<report::Label>(QStringLiteral("ppLabel1"), QStringLiteral("Relação Inconsistências Contabilização"),
                                          0, 0, 190, 7);
    titulo->Alignment = report::TAlignment::Center;
    titulo->Font = negrito;
    cab.Add<report::Label>(QStringLiteral("ppLabel2"), QStringLiteral("Empresa:"), 0, 9, 20, 5);
    // Left blank, as is the period label below; RelatorioBeforePrint fills them in.
    pplbEmpresa = cab.Add<report::Label>(QStringLiteral("pplbEmpresa"), QString(), 21, 9, 169, 5);
    cab.Add<report::Label>(QStringLiteral("ppLabel3"), QStringLiteral("Período:"), 0, 15, 20, 5);
    pplbPeriodo = cab.Add<report::Label>(QStringLiteral("pplbPeriodo"), QString(), 21, 15, 169, 5);
    // Column titles over the detail fields below them.
    struct Titulo {
        const char* texto;
        double left, width;
    };
    // Each title has the same left and width as its field in the detail band, so a change here
    // must be repeated there. One unit separates neighbours: Espécie ends at 16 + 22 = 38 and
    // Documento starts at 39, and Chave ends at 170 + 20 = 190, the full width.
    const Titulo titulos[] = {{"Empresa", 0, 15}, {"Espécie", 16, 22},   {"Documento", 39, 25},
                              {"Descrição", 65, 85}, {"Data", 151, 18}, {"Chave", 170, 20}};
    for (const Titulo& t : titulos) {
        auto* l = cab.Add<report::Label>(QString(), QString::fromUtf8(t.texto), t.left, 23, t.width, 5);
        l->Font = negrito;
    }
    cab.Add<report::Shape>(QStringLiteral("ppLine1"), 0, 29, 190, 0.3);

    report::Band& det = Relatorio->Detail;
    det.Height = 5;
    const std::pair<const char*, Titulo> campos[] = {
        {"CODIGO_EMPRESA", {"", 0, 15}}, {"ESPECIE", {"", 16, 22}}, {"DOCUMENTO", {"", 39, 25}},
        {"DATA", {"", 151, 18}},         {"CHAVE", {"", 170, 20}}};
    for (const auto& [campo, pos] : campos)
        det.Add<report::DBText>(QStringLiteral("ppDB") + campo, QString::fromLatin1(campo), pos.left, 0, pos.width, 5);
    // The description is a memo and not part of the table above because it must stretch: a long
    // text wraps within its 85 units and makes the row taller than 5.
    auto* descricao = det.Add<report::Memo>(QStringLiteral("ppDBDESCRICAO_ERRO"));
    descricao->DataField = QStringLiteral("DESCRICAO_ERRO");
    descricao->Stretch = true;
    descricao->SetBounds(65, 0, 85, 5);

    Relatorio->PageFooter.Height = 7;
    auto* pagina = Relatorio->PageFooter.Add<report::SysData>(QStringLiteral("ppSystemVariable1"), 150, 1, 40, 5);
    pagina->Kind = report::TSysDataKind::PageNumber;
    pagina->Alignment = report::TAlignment::Right;

    Relatorio->SetDataPipeline(report::PipelineDe(*Q_Inconsistencia_));
    Relatorio->BeforePrint = [this](report::Report& r) { RelatorioBeforePrint(r); };
}

// The server date is read once and used for both ends, so the period starts out as a single day
// and cannot straddle midnight.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component& sender) {
    TF_Single_Form5::FormCreate(sender);
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual());
    const QDateTime hoje = DataHoraServidor();
    sPeriodoContabil = rtl::DateToStr(hoje) + QStringLiteral(" a ") + rtl::DateToStr(hoje);
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
}

// Copying the texts at print time means that a company or period set after FormCreate still
// appears on the paper.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report&) {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

// The device is set on each click, so the output goes to the printer whatever device the report
// was last used with.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::Component&) {
    Relatorio->DeviceType = report::TDeviceType::Printer;
    Relatorio->Print();
}
