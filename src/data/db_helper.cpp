#include "data/db_helper.h"

QFuture<Database *> DBHelper::database()
{
    Database *db = &Database::shared();
    return db->run([db](QSqlDatabase &) { return db; });
}
