ES
GOAL
߻



 0 
 0 
END
