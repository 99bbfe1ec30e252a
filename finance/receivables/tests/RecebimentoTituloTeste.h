#pragma once
// The clerk's steps on the settlement screen the settlement tests share.

#include <QString>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace recebimento_teste {

// Company 1 and its account, the search "by customer" with the customer's code typed and run.
inline void BuscaTitulosCliente(TF_Recebimento_Titulo& t, const QString& cliente) {
    t.DBLookupComboBox1->SetKeyValue(1);
    t.DBLookupComboBox3->SetKeyValue(1);
    t.ComboBox1->SetItemIndex(2);
    t.ComboBox1Change(*t.ComboBox1);
    ui::testing::UserType(*t.Edit2, cliente);
    ui::testing::UserClick(*t.b_executa);
}

// The settlement kind typed (leaving the field) and every listed title marked.
inline void MarcaTodosParaBaixa(TF_Recebimento_Titulo& t, const QString& tipo) {
    ui::testing::UserType(*t.Edit3, tipo);
    ui::testing::UserFocus(*t.Edit2);
    t.DBGrid3->SelectedRows.SelectAll();
}

}  // namespace recebimento_teste
