// TF_Nota_Entrada_Detalhe_Novo: the payment protocol of a closed note, one block per payable title, shown
// in the shared preview.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

namespace {

// Reads through the global form pointer without testing it, so the note form must exist when this
// is called.
data::Field* Campo(const char* nome) {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName(QLatin1String(nome));
}

// The note's titles not generated automatically, with the supplier, the note and the payee's bank.
const char* const kProtocolo =
    "SELECT * FROM (\n"
    "SELECT T.SEQUENCIAL_TITULO_PAGAR CHAVE, E.CODIGO_ESPECIE, T.NUMERO_TITULO TITULO, T.DATA_VENCIMENTO, T.DATA_EMISSAO,\n"
    "       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_BANCO, T.NUMERO_TITULO_BANCO,\n"
    "       VELDA.FORMATA_CNPJ(F.CGC) CNPJ, F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL FORNECEDOR,\n"
    "       F.NOME_FANTASIA, F.ENDERECO || ', ' || F.NUMERO ENDERECO1,\n"
    "       'CEP ' || F.CEP || ' - ' || F.BAIRRO || ' - ' || F.CIDADE || ' - ' || F.UF ENDERECO2,\n"
    "       N.ESPECIE, N.NOTA_ENTRADA, N.DATA_ENTRADA,\n"
    "       C.SEQUENCIAL_CATEGORIA_NOTA_ENT || ' - ' || C.DESCRICAO CATEGORIA,\n"
    "       T.VALOR VALOR_TITULO, N.VALOR_TOTAL VALOR_NOTA, T.OBSERVACAO,\n"
    // The supplier register keeps no seller of the payee: the seller line stays hidden.
    "       NULL NOME_VENDEDOR_FAV,\n"
    "       CASE WHEN NVL(FV.CODIGO_BANCO, 0) = 0 THEN NULL ELSE FV.CODIGO_BANCO || ' - ' || B.NOME END BANCO_FAV,\n"
    "       FV.CODIGO_AGENCIA AGENCIA_FAV, FV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV, FV.CONTA_CORRENTE CONTA_FAV,\n"
    "       FV.DIGITO_CONTA_CORRENTE DIGITO_CONTA_FAV\n"
    "  FROM VELDA_FIN.V_TITULO_PAGAR V\n"
    "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
    "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
    "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = NVL(T.CODIGO_FAVORECIDO, T.CODIGO_FORNECEDOR)\n"
    "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = FV.CODIGO_BANCO\n"
    " WHERE NVL(T.ORIGEM, ' ') <> 'A'\n"
    "   AND ((T.SEQUENCIAL_NOTA_ENTRADA = :nota AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
    "                                                          WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))\n"
    "        OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT VN.SEQUENCIAL_TITULO_PAGAR FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
    "                                          WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :nota))\n"
    ") X ORDER BY DATA_VENCIMENTO";

}  // namespace

// Builds the whole layout in code and attaches the print events. One event keeps a reference to
// dados, so the query must outlive the report: btnProtocoloClick destroys the report before its
// local query goes out of scope.
void TF_Nota_Entrada_Detalhe_Novo::CriaProtocolo(data::Query& dados) {
    ppProtocolo = std::make_unique<report::Report>(QStringLiteral("ppProtocolo"));
    report::Report& r = *ppProtocolo;
    r.Title = QStringLiteral("Protocolo de Pagamento");
    r.Detail.Height = 130;
    // The captions hold accented letters and are converted from UTF-8. These labels get no name,
    // so one that an event has to find must be named afterwards.
    auto rotulo = [&](const char* texto, double x, double y, double w) {
        return r.Detail.Add<report::Label>(QString(), QString::fromUtf8(texto), x, y, w, 5.0);
    };
    // The element takes the name of its field. The print events find elements by that name, so
    // renaming a column in the query means changing the Find calls too.
    auto campo = [&](const char* nome, double x, double y, double w) {
        return r.Detail.Add<report::DBText>(QLatin1String(nome), QLatin1String(nome), x, y, w, 5.0);
    };
    auto* titulo = r.Detail.Add<report::Label>(QStringLiteral("ppLabelTitulo"), QStringLiteral("Protocolo de Pagamento"),
                                              70.0, 2.0, 60.0, 7.0);
    titulo->Font.setBold(true);
    rotulo("Fornecedor:", 5, 12, 25);
    campo("FORNECEDOR", 30, 12, 110);
    rotulo("CNPJ:", 142, 12, 12);
    campo("CNPJ", 155, 12, 45);
    campo("NOME_FANTASIA", 30, 18, 110);
    campo("ENDERECO1", 30, 24, 110);
    campo("ENDERECO2", 30, 30, 170);
    // Named so that ppDetailBand1BeforePrint can hide the caption together with the seller's name.
    rotulo("Vendedor:", 5, 36, 25)->Name = QStringLiteral("ppLabelVendedor");
    campo("NOME_VENDEDOR_FAV", 30, 36, 110);
    rotulo("Emissão:", 5, 44, 25);
    campo("DATA_EMISSAO", 30, 44, 30);
    rotulo("Empresa:", 65, 44, 20);
    campo("CODIGO_EMPRESA", 85, 44, 15);
    rotulo("Empresa Local:", 105, 44, 28);
    campo("CODIGO_EMPRESA_LOCAL", 133, 44, 15);
    rotulo("Banco:", 150, 44, 15);
    campo("CODIGO_BANCO", 165, 44, 15);
    rotulo("Título:", 5, 50, 25);
    campo("TITULO", 30, 50, 40);
    rotulo("Vencimento:", 75, 50, 25);
    campo("DATA_VENCIMENTO", 100, 50, 30);
    rotulo("Chave:", 135, 50, 15);
    campo("CHAVE", 150, 50, 20);
    rotulo("Valor:", 5, 56, 25);
    // The part after the semicolon is for negative amounts, so -50 is printed in parentheses
    // instead of with a minus sign.
    campo("VALOR_TITULO", 30, 56, 35)->DisplayFormat = QStringLiteral("#,0.00;(#,0.00)");
    rotulo("Nota:", 5, 62, 25);
    campo("NOTA_ENTRADA", 30, 62, 40);
    campo("ESPECIE", 75, 62, 20);
    rotulo("Entrada:", 100, 62, 20);
    campo("DATA_ENTRADA", 120, 62, 30);
    rotulo("Categoria:", 5, 68, 25);
    campo("CATEGORIA", 30, 68, 110);
    rotulo("Valor Nota:", 5, 74, 25);
    campo("VALOR_NOTA", 30, 74, 35)->DisplayFormat = QStringLiteral("#,0.00;(#,0.00)");
    rotulo("Número Boleto:", 75, 74, 30);
    campo("NUMERO_TITULO_BANCO", 105, 74, 60);
    // The payee's bank.
    for (const auto& [texto, nome, x, largura] :
         {std::tuple{"Banco:", "BANCO_FAV", 5.0, 70.0}, std::tuple{"Agência:", "AGENCIA_FAV", 90.0, 20.0},
          std::tuple{"Conta:", "CONTA_FAV", 130.0, 25.0}, std::tuple{"Dígito:", "DIGITO_CONTA_FAV", 170.0, 10.0}}) {
        // Tag 1 marks the elements that disappear together when the payee has no bank. The value
        // starts 18 to the right of its caption: the branch caption at 90 puts its value at 108,
        // and with a width of 20 it ends at 128, before the next caption at 130.
        rotulo(texto, x, 80, 18)->Tag = 1;
        campo(nome, x + 18, 80, largura)->Tag = 1;
    }
    rotulo("Observação:", 5, 86, 25);
    auto* obs = r.Detail.Add<report::Memo>(QStringLiteral("OBSERVACAO"));
    obs->SetBounds(30, 86, 170, 12);
    obs->DataField = QStringLiteral("OBSERVACAO");
    // The memo must not grow with its text. It ends at 86 + 12 = 98, which keeps it clear of the
    // signature lines at 112 and the block at its fixed height.
    obs->Stretch = false;
    for (const auto& [texto, x] : {std::pair{"Autorização", 10.0}, std::pair{"Conferência", 75.0},
                                   std::pair{"Recepção", 140.0}}) {
        // Each signature is a thin line with its caption centred just below. The last one starts
        // at 140 and ends at 195, inside the 200 width of the separator.
        r.Detail.Add<report::Shape>(QString())->SetBounds(x, 112, 55, 0.3);
        r.Detail.Add<report::Label>(QLatin1String("ppAssinatura") + QString::fromUtf8(texto), QString::fromUtf8(texto),
                                    x, 113, 55, 5.0)
            ->Alignment = report::TAlignment::Center;
    }
    auto* separador = r.Detail.Add<report::Shape>(QStringLiteral("ppLineSeparador"));
    separador->SetBounds(0, 126, 200, 0.3);
    r.SetDataPipeline(report::PipelineDe(dados));
    r.BeforePrint = [this](report::Report& rel) { ppProtocoloBeforePrint(rel); };
    // The count of blocks starts again with each page header, so a page does not inherit the
    // position reached on the one before or in an earlier run.
    r.PageHeader.BeforePrint = [this](report::Band&) { contagemProtocolo = 0; };
    r.Detail.BeforePrint = [this, &dados](report::Band& banda) { ppDetailBand1BeforePrint(banda, dados); };
}

void TF_Nota_Entrada_Detalhe_Novo::ppProtocoloBeforePrint(report::Report& r) {
    data::Query& config = F_Nota_Entrada_Novo->Q_ConfigVelda;
    // Without the configuration row both numbers keep the plain format they were created with.
    if (!config.Active() || config.IsEmpty()) return;
    // The casts are not checked at run time: elements with these names must exist in the detail
    // band and be DBText, as CriaProtocolo creates them.
    auto* nota = static_cast<report::DBText*>(r.Detail.Find(QStringLiteral("NOTA_ENTRADA")));
    auto* titulo = static_cast<report::DBText*>(r.Detail.Find(QStringLiteral("TITULO")));
    // With this country code both the note and the title numbers are printed in groups. With any
    // other, only the title gets a format and the note number is left as created.
    if (config.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860) {
        nota->DisplayFormat = QStringLiteral("000-###-#######;0;_");
        titulo->DisplayFormat = QStringLiteral("000-###-#######-#;0;");
    } else {
        titulo->DisplayFormat = QStringLiteral("#;0;");
    }
}

void TF_Nota_Entrada_Detalhe_Novo::ppDetailBand1BeforePrint(report::Band& banda, data::Query& dados) {
    // Two blocks fill a page: the second has no line under it.
    ++contagemProtocolo;
    // The counter is already raised for this block. The first block sees 1 and shows the line, the
    // second sees 2 and hides it, and the reset at the end makes the third see 1 again.
    banda.Find(QStringLiteral("ppLineSeparador"))->Visible = contagemProtocolo != 2;
    const bool vendedor = !dados.FieldByName(QStringLiteral("NOME_VENDEDOR_FAV"))->AsString().isEmpty();
    banda.Find(QStringLiteral("ppLabelVendedor"))->Visible = vendedor;
    banda.Find(QStringLiteral("NOME_VENDEDOR_FAV"))->Visible = vendedor;
    // The query gives a null BANCO_FAV when the payee's bank code is null or 0. The branch,
    // account and digit are then hidden with the bank, even if the register holds values for them.
    const bool banco = !dados.FieldByName(QStringLiteral("BANCO_FAV"))->AsString().isEmpty();
    for (const auto& e : banda.Elements())
        if (e->Tag == 1) e->Visible = banco;
    if (contagemProtocolo == 2) contagemProtocolo = 0;
}

// Loads the titles of the current note, builds the report over them, shows it and destroys it
// again, so nothing of the report remains after the preview.
void TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick(ui::Component&) {
    data::Query Q_Protocolo(&Data_Base(), "Q_Protocolo");
    // The text is converted as Latin-1, unlike the captions of the layout, so accented letters
    // added to the SQL in a UTF-8 source would be garbled.
    Q_Protocolo.SQL().SetText(QString::fromLatin1(kProtocolo));
    // One value serves each :nota in the query. A title listed in VENCIMENTOS_NOTA is printed for
    // the note named there, and the title's own link counts only when it is not listed: a title
    // linked to note 10 but listed for note 12 appears in the protocol of 12 only.
    Q_Protocolo.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_Protocolo.Open();
    // Going to the last row and back makes the query read its rows before the report starts, and
    // leaves it on the first title.
    Q_Protocolo.Last();
    Q_Protocolo.First();
    if (Q_Protocolo.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não existe Protocolo a ser impresso!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    CriaProtocolo(Q_Protocolo);
    ppProtocolo->DeviceType = report::TDeviceType::Screen;
    auto* preview = new TF_Preview(this);
    try {
        // The preview receives a plain pointer while ppProtocolo keeps ownership, so the report
        // must stay alive until Execute returns.
        preview->Execute(ppProtocolo.get());
    } catch (...) {
        // The same cleanup as on the normal path, done before the exception is passed on. Without
        // it ppProtocolo would survive with events that refer to a query already destroyed.
        preview->Release();
        ppProtocolo.reset();
        throw;
    }
    preview->Release();
    ppProtocolo.reset();
}
