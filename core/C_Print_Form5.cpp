#include "core/C_Print_Form5.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <memory>

#include "core/C_Print_Guard.h"
#include "core/LivroXlsx.h"
#include "core/U_Preview.h"
#include "core/U_RelatorioExportar.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

namespace {

TAbridorArquivo& abridor() {
    static TAbridorArquivo a;
    return a;
}

void EscreveTexto(lxw_worksheet* ws, int linha, int coluna, const QString& texto) {
    VerificaXlsx(
        worksheet_write_string(ws, lxw_row_t(linha), lxw_col_t(coluna), texto.toUtf8().constData(), nullptr));
}

void EscreveData(lxw_worksheet* ws, int linha, int coluna, const QDateTime& dt, lxw_format* formato) {
    lxw_datetime d{dt.date().year(),          uint8_t(dt.date().month()),  uint8_t(dt.date().day()),
                   uint8_t(dt.time().hour()), uint8_t(dt.time().minute()), double(dt.time().second())};
    VerificaXlsx(worksheet_write_datetime(ws, lxw_row_t(linha), lxw_col_t(coluna), &d, formato));
}

bool EhInteiro(data::TFieldType t) {
    return t == data::ftSmallint || t == data::ftInteger || t == data::ftWord || t == data::ftLargeint ||
           t == data::ftAutoInc;
}
bool EhFlutuante(data::TFieldType t) {
    return t == data::ftFloat || t == data::ftCurrency || t == data::ftBCD;
}
bool EhData(data::TFieldType t) {
    return t == data::ftDate || t == data::ftDateTime;
}

// The SQL-wait cursor on the calling form for a scope.
class CursorDoForm {
  public:
    explicit CursorDoForm(ui::Control& c) : c_(c), anterior_(c.Cursor()) { c_.SetCursor(ui::crSQLWait); }
    ~CursorDoForm() { c_.SetCursor(anterior_); }

  private:
    ui::Control& c_;
    ui::TCursor anterior_;
};

}  // namespace

bool AbreArquivoNoDesktop(const QString& caminho) {
    if (abridor()) return abridor()(caminho);
    if (!QFile::exists(caminho)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

TAbridorArquivo DefineAbridorArquivo(TAbridorArquivo novo) {
    TAbridorArquivo anterior = std::move(abridor());
    abridor() = std::move(novo);
    return anterior;
}

TF_Print_Form5::TF_Print_Form5(ui::Component* owner, const QString& name) : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Relatorio"));
    SetBorderIcons(ui::biSystemMenu);
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));
    auto botao = [this](const QString& nome, const QString& caption, const QString& hint) {
        return CriaBotaoRelatorio(*ToolBar1, nome, caption, hint);
    };
    B_Visualiza = botao(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                        QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = botao(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                      QStringLiteral("Imprimir o relatório"));
    B_Exportar = botao(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia = botao(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Configura = botao(QStringLiteral("B_Configura"), QStringLiteral("&Configura"),
                        QStringLiteral("Configurar a impressora"));
    OrdenaBotoesSairPorUltimo(ToolBar1, B_Sair);
    PrintDialog1 = new ui::PrintDialog(this, QStringLiteral("PrintDialog1"));

    B_Visualiza->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_ImprimeClick(s); };
    B_Configura->OnClick = [this](ui::Component& s) { B_ConfiguraClick(s); };
}

void TF_Print_Form5::FormCreate(ui::Component& sender) {
    TF_Single_Form5::FormCreate(sender);
    ProtegeBotao(*this, BotaoClicado, *B_Visualiza, EventoVisualizaFilho);
    ProtegeBotao(*this, BotaoClicado, *B_Imprime, EventoImprimeFilho);
    BotaoClicado = false;
}

void TF_Print_Form5::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
}

void TF_Print_Form5::B_VisualizaClick(ui::Component&) {}

void TF_Print_Form5::B_ImprimeClick(ui::Component&) {}

void TF_Print_Form5::B_ConfiguraClick(ui::Component&) {
    PrintDialog1->Execute();
}

void TF_Print_Form5::ToolButton6Click(ui::Component&) {
    Close();
}

void TF_Print_Form5::Preview(ui::Component*, report::Report* ppRelatorio) {
    std::unique_ptr<TF_Preview> F_Preview(new TF_Preview(this));
    F_Preview->Execute(ppRelatorio);
}

bool TF_Print_Form5::PodeSobrescrever(const QString& caminho) {
    if (!QFile::exists(caminho)) return true;
    return ui::MessageDlg(
               QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"),
               ui::mtWarning, ui::mbYesNo) == ui::mrYes;
}

void TF_Print_Form5::AbrePlanilha(const QString& caminho) {
    if (AbreArquivoNoDesktop(caminho)) return;
    ui::MessageDlgCaption(QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                         "Verifique se algum destes softwares estão instalado!"),
                          ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

void TF_Print_Form5::exportar_excel(data::Dataset* Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    if (!PodeSobrescrever(caminho)) return;
    LivroXlsx planilha(caminho);
    lxw_worksheet* ws = planilha.Folha(QString());
    lxw_format* formatoData = planilha.FormatoData("dd/mm/yyyy");
    if (NumeroTotalColunas == 0) NumeroTotalColunas = Q_Registro->FieldCount();
    NumeroTotalColunas = std::min(NumeroTotalColunas, Q_Registro->FieldCount());
    {
        CursorDoForm cursor(*this);
        std::vector<int> larguras(size_t(NumeroTotalColunas), 8);
        int linha = 1;
        Q_Registro->First();
        while (!Q_Registro->Eof()) {
            for (int c = 0; c < NumeroTotalColunas; ++c) {
                data::Field* campo = Q_Registro->Fields(c);
                if (linha == 1) {
                    EscreveTexto(ws, 0, c, campo->DisplayLabel());
                    larguras[size_t(c)] =
                        std::max(larguras[size_t(c)], int(campo->DisplayLabel().size()) + 3);
                }
                if (campo->IsNull()) continue;
                const QString texto = campo->AsString();
                larguras[size_t(c)] = std::max(larguras[size_t(c)], int(texto.size()) + 5);
                double numero = 0;
                QDateTime data;
                if (rtl::TryStrToFloat(texto, numero))
                    VerificaXlsx(worksheet_write_number(ws, lxw_row_t(linha), lxw_col_t(c), numero, nullptr));
                else if (rtl::TryStrToDateTime(texto, data))
                    EscreveData(ws, linha, c, data, formatoData);
                else
                    EscreveTexto(ws, linha, c, texto);
            }
            ++linha;
            Q_Registro->Next();
        }
        for (int c = 0; c < NumeroTotalColunas; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), larguras[size_t(c)], nullptr);
    }
    planilha.Salva();
    ui::MessageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::mtInformation,
                   ui::MsgDlgButtons{ui::mbOK});
}

void TF_Print_Form5::exportar_excel2(data::Dataset* Q_Registro, const QString& caminho) {
    try {
        {
            LivroXlsx planilha(caminho);
            lxw_worksheet* ws = planilha.Folha(QStringLiteral("Relatório"));
            lxw_format* formatoData = planilha.FormatoData("dd/mm/yyyy");
            lxw_format* formatoDataHora = planilha.FormatoData("dd/mm/yyyy hh:mm:ss");
            const int colunas = Q_Registro->FieldCount();
            for (int c = 0; c < colunas; ++c) EscreveTexto(ws, 0, c, Q_Registro->Fields(c)->DisplayLabel());
            int linha = 1;
            Q_Registro->First();
            while (!Q_Registro->Eof()) {
                for (int c = 0; c < colunas; ++c) {
                    data::Field* campo = Q_Registro->Fields(c);
                    const data::TFieldType tipo = campo->DataType();
                    // A Null stays an empty cell rather than a zero or a false date.
                    if (campo->IsNull() && (EhFlutuante(tipo) || EhInteiro(tipo) || EhData(tipo))) continue;
                    if (EhFlutuante(tipo))
                        VerificaXlsx(worksheet_write_number(ws, lxw_row_t(linha), lxw_col_t(c),
                                                            campo->AsFloat(), nullptr));
                    else if (EhInteiro(tipo))
                        VerificaXlsx(worksheet_write_number(ws, lxw_row_t(linha), lxw_col_t(c),
                                                            double(campo->AsLargeInt()), nullptr));
                    else if (EhData(tipo))
                        EscreveData(ws, linha, c, campo->AsDateTime(),
                                    tipo == data::ftDate ? formatoData : formatoDataHora);
                    else
                        EscreveTexto(ws, linha, c, campo->DisplayText());
                }
                ++linha;
                Q_Registro->Next();
            }
            planilha.Salva();
        }
        if (ui::MessageDlgCaption(QStringLiteral(".:: Processo Concluído ::."),
                                  QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                                  ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
            AbrePlanilha(caminho);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        ui::MessageDlg(
            QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                           "Office ou OpenOffice."),
            ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    }
}

void TF_Print_Form5::exportar_pdf(report::Report* ppRelatorio, const QString& caminho) {
    if (!PodeSobrescrever(caminho)) return;
    ppRelatorio->DeviceType = report::TDeviceType::PDFFile;
    ppRelatorio->TextFileName = caminho;
    ppRelatorio->ShowPrintDialog = false;
    ppRelatorio->Print();
    ui::MessageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::mtInformation,
                   ui::MsgDlgButtons{ui::mbOK});
}

void TF_Print_Form5::exportar_relatorio(data::Dataset* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    std::unique_ptr<TF_RelatorioExportar> F_RelatorioExportar(CriaForm<TF_RelatorioExportar>(this));
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}
