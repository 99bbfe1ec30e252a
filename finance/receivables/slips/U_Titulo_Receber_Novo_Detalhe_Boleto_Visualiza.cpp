#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"

#include "platform/data/DataSource.h"
#include "platform/ui/GridDBGrid.h"

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(
    ui::Component* owner, data::DataSource* titulo)
    : TF_Single_Form5(owner, QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza")) {
    SetCaption(QStringLiteral("Detalhes Título Receber"));
    SetClientWidth(760);
    SetClientHeight(204);
    grdTitulo = new ui::DBGrid(this, QStringLiteral("grdTitulo"), this);
    grdTitulo->SetBounds(0, 44, 760, 160);
    grdTitulo->SetDataSource(titulo);
    grdTitulo->SetReadOnly(true);
    for (const auto& [campo, titulo] :
         {std::pair{"SEQUENCIAL_TITULO_RECEBER", "Chave"}, std::pair{"NUMERO_TITULO", "Título"},
          std::pair{"RAZAO_SOCIAL_CLIENTE", "Cliente"}, std::pair{"DATA_VENCIMENTO", "Vencimento"},
          std::pair{"VALOR", "Valor"}, std::pair{"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança"},
          std::pair{"NOME_BANCO", "Banco"}, std::pair{"NUMERO_CONTA", "Conta"}}) {
        auto* c = grdTitulo->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = 90;
    }
    Create();
}
